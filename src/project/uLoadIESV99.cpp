/*
 * Fills a dwelling from either form of IES export. Both readers reduce the surfaces of the room
 * group to the same two records, surface and construction, and hand them to AddSurface, which
 * queues elements and openings in the loader. Finish then applies the queues in a fixed order:
 * elements, the openings that look for their wall among them, storeys, and merging last. Checks
 * that can refuse a file belong before Finish, while the dwelling is still as it was. The project
 * operation imports into a new dwelling and adds it unless the version was refused.
 */
#include "uLoadIESV99.h"

#include "OlderGlassElements.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uUvalueAndSAPProject.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

constexpr double RadiansToDegreesFactor = 57.29577951308232;

// Lines count from 0 and fields from 1. A line outside the file gives an empty text, so the
// readers may look several lines past a construction's first line without checking for the end.
QString Field(const QStringList &Lines, qsizetype Line, int N) {
  return Line >= 0 && Line < Lines.size() ? GetField(Lines[Line], u',', N) : QString();
}

double FieldReal(const QStringList &Lines, qsizetype Line, int N) {
  return ValFloat(Field(Lines, Line, N).trimmed());
}

// A code or version number; one outside the range of an integer refuses the file, naming the
// line (converting it would be undefined).
int FieldInt(const QStringList &Lines, qsizetype Line, int N, const QString &FileName) {
  const double x = FieldReal(Lines, Line, N);
  // The test is negated so that a NaN is refused as well. The limits lie just outside the integer
  // range because the fraction is cut off afterwards: 2147483647.9 still passes and becomes
  // 2147483647.
  if (!(x > -2147483649.0 && x < 2147483648.0))
    throw EIESImport(QStringLiteral("The IES export \"%1\" cannot be imported: field %2 of line "
                                    "%3 holds \"%4\", which is out of range for a code.")
                         .arg(FileName)
                         .arg(N)
                         .arg(Line + 1)
                         .arg(Field(Lines, Line, N).trimmed().left(40)));
  return int(std::trunc(x));
}

// Codes 1 to 3 are double and 4 to 6 triple glazing, each time plain, hard coat, soft coat; code 5
// gives id_TrpAirLowEHard. Other codes fall back to id_zSng.
GlassElementTypesNew AirGlazingOfCode(int Code) {
  static constexpr GlassElementTypesNew Air[] = {id_DblAir, id_DblAirLowEHard, id_DblAirLowESoft,
                                                 id_TrpAir, id_TrpAirLowEHard, id_TrpAirLowESoft};
  return Code >= 1 && Code <= 6 ? Air[Code - 1] : id_zSng;
}

void ShowPlain(const QString &Text) {
  PromptService().Show(TPromptKind::Plain, Text, QString());
}

} // namespace

// The gas is compared as it stands, so the caller trims it and turns it to upper case. A gas other
// than NOGAS or AIR, an empty one included, selects the argon table, which must keep the order of
// the air table.
GlassElementTypesNew IESTextGlazingType(int PaneCode, const QString &Gas) {
  static constexpr GlassElementTypesNew Argon[] = {id_DblArgon,         id_DblArgonLowEHard,
                                                   id_DblArgonLowESoft, id_TrpArgon,
                                                   id_TrpArgonLowEHard, id_TrpArgonLowESoftz};
  if (PaneCode < 1 || PaneCode > 6)
    return id_zSng;
  return Gas == u"NOGAS" || Gas == u"AIR" ? AirGlazingOfCode(PaneCode) : Argon[PaneCode - 1];
}

NewSAPWindowFrames IESTextFrame(int FrameCode) {
  switch (FrameCode) {
  case 0:
  case 1:
    return id_Wood;
  case 2:
  case 3:
  case 5:
    return id_MetalNoBreak;
  case 4:
    return id_PVCU;
  default:
    return id_UndefinedWindowFrame;
  }
}

// Each limit belongs to the wider class: 8.9 mm gives id_6mm, 9 mm gives id_12mm, and from 20 mm
// on the gap is id_OtherGlassSpace.
GlassSpaces IESTextGap(double GapMm) {
  if (GapMm < 5)
    return id_UndefinedGlasSpace;
  if (GapMm < 9)
    return id_6mm;
  if (GapMm < 14)
    return id_12mm;
  if (GapMm < 20)
    return id_16mm;
  return id_OtherGlassSpace;
}

// Openings wait as raw pointers until PlaceIESOpenings takes them. This frees those of an import
// that ended before that step; a pointer already handed to an element must no longer be in the
// list, or it would be freed twice.
TLoadIESV99::~TLoadIESV99() {
  for (TIESOpeningToPlace &o : FOpenings)
    delete o.Opening;
}

int TLoadIESV99::loadIESMITorXMLFile(const QString &FileToLoad, const QString &RoomGroup,
                                     bool RefreshData) {
  if (QFileInfo(FileToLoad).suffix().toUpper() == u"QEL")
    return zloadIESXMLFile(FileToLoad, RoomGroup, RefreshData);
  // The text reader uses the chosen file just to work out the names of its .DER and .DFA files.
  return zloadIESMITFile(FileToLoad, RoomGroup, RefreshData);
}

// Opaque surfaces become pending elements and exposed glass and doors become waiting openings; the
// dwelling is read here for its gross-area flag but not changed.
void TLoadIESV99::AddSurface(const TSurface &S, const TConstruction &C, double HeatCap,
                             bool SetHeatCap) {
  const TIESSurfaceFacts &f = S.Facts;
  const QString description = C.Description + QStringLiteral(", ") + S.RoomName;
  const bool internal = f.isOpaqueInternal();
  if (internal || f.isOpaqueParty() || f.isOpaqueExposed()) {
    // The order decides when more than one test holds: internal comes before party, and the
    // exposed type is what remains.
    const ElementTypes type = internal            ? f.getQELInternalElemetType()
                              : f.isOpaqueParty() ? f.getQELPartElemetType()
                                                  : f.getQELElemetType();
    auto e = std::make_unique<TElement>(type, C.Uvalue, S.Area, 0, 0, description, 0, QString(), 0,
                                        0, 0, FDwelling->ElementAreasAreGross, false, QString(),
                                        SetHeatCap ? HeatCap : 0, 0, 0, QString(), QString());
    // Finish works from these values. Slope, azimuth, adjacency and room are compared for exact
    // equality when an opening looks for its wall, so they must be stored unrounded, and the
    // construction id is part of the key for merging.
    e->IESAdjCondition = S.Adjacency;
    e->IESAzimuth = S.Azimuth;
    e->IESSlope = S.Slope;
    e->IESRoomID = S.RoomID;
    e->IES_DFAFileElementID = S.ConstructionID;
    FPendingElements.push_back(std::move(e));
    return;
  }
  // A surface that passes none of the four tests is left out of the dwelling.
  if (!f.isGlassExposed())
    return;
  // Both readers look a door up among the opaque constructions, so it has a U-value and a
  // description but no glazing, frame or gap to pass on.
  const bool door = f.Kind == TIESSurfaceKind::Door;
  const WindowRooflightDoorElements kind = f.getQELGlassElemetType();
  const GlassElementTypesNew glazing = door ? GlassElementTypesNew(0) : C.Glazing;
  // The export gives just an area, so the opening is made square: 2.25 m2 becomes 1500 by 1500 mm.
  const int side = IESOpeningSideMm(S.Area);
  auto *o = new TGlassElementV98(
      glazing, C.Uvalue, S.Area, 1, NewBuildingOrientations(f.getQELOrientation()),
      door ? id_UndefinedWindowFrame : C.Frame, door ? id_UndefinedGlasSpace : C.Gap, description,
      door ? QString() : C.GapDescription, 0, 0, side, side, 2,
      id_ManufactureDeclaired_SourceOfGlassUvalue, kind, 0, 0, 0, 0, 0, 0, false, 0, 30);
  o->IESAdjCondition = S.Adjacency;
  o->zIESAzimuth = S.Azimuth;
  o->IESSlope = S.Slope;
  o->IESRoomID = S.RoomID;
  // The key holds the same four values that the opaque elements carry, which is how the opening
  // finds its wall. From here on the list owns the opening.
  FOpenings.push_back({{S.Slope, S.Azimuth, S.Adjacency, S.RoomID},
                       o,
                       GetOpeningTypeLetter(glazing, kind),
                       description});
}

void TLoadIESV99::Finish(bool RefreshData, bool HasOrientation, double OrientAngle,
                         double LivingArea, const std::vector<TIESStoreyRoom> &Storeys,
                         const std::function<const int *(const QString &)> &StoreyOfRoom) {
  TElementCollection &elements = *FDwelling->GetElementCollection();
  // Clearing has to come before the pending elements are added. Without RefreshData the old
  // elements stay and take part in the placing and merging below.
  if (RefreshData)
    elements.Clear();
  // A text export without an ORIENT line leaves the building faces as they are.
  if (HasOrientation)
    FDwelling->SetBuildingFaces(DegreesToOrientation(OrientAngle));
  AddIESElements(elements, FPendingElements);
  // Needs the new elements in the collection; before they are added, an opening would find no wall
  // of its own and get a container wall.
  PlaceIESOpenings(elements, FOpenings, FDwelling->ElementAreasAreGross);
  SetIESStoreys(*FDwelling, Storeys, LivingArea);
  SetIESPartyElementStoreys(elements, StoreyOfRoom);
  // Merging comes last because it spares elements with openings. Before the openings are placed, a
  // wall that is about to receive one would look empty and could be merged away.
  ConsolidateIESElements(elements, IESImportSettings().ConsolidationOption);
  // An import is a change the user must be asked to save.
  if (CurrentProject)
    CurrentProject->SetDirty(true);
}

// ---- The XML export ----

int TLoadIESV99::zloadIESXMLFile(const QString &FileToLoad, const QString &RoomGroup,
                                 bool RefreshData) {
  TIESXmlExport x;
  // Read replaces an empty name by that of the export's one room group, and FindPartyRooms below
  // needs the replaced name.
  QString group = RoomGroup;
  x.Read(FileToLoad, group, false);
  double livingArea = 0;
  for (TIESXMLRoom *room : x.GroupRooms) {
    // An excluded room adds no surfaces and no living area, but it is still listed for the storeys
    // below.
    if (!room->IncludeInSAP())
      continue;
    if (room->IsLivingArea())
      livingArea += room->getFloorArea();
    for (int i = 0; i < room->IESXMLRoomElements.Count(); ++i) {
      const TIESXMLRoomElement &s = *room->IESXMLRoomElements.Objects(i);
      TSurface surface{s.Facts(),
                       s.getElementID(),
                       s.getArea(),
                       s.getAdjCondition(),
                       s.getAzimuth(),
                       s.getSlope(),
                       room->getUserRoomName(),
                       room->getUserRoomName()};
      TConstruction c;
      double heatCap = 0;
      const bool glazed =
          surface.Facts.isGlassExposed() && surface.Facts.Kind != TIESSurfaceKind::Door;
      if (glazed) {
        // An id without a construction leaves the surface with an empty description and a U-value
        // of 0.
        if (const auto it = x.Glazed.constFind(surface.ConstructionID); it != x.Glazed.constEnd()) {
          c.Description = it->Description;
          c.Uvalue = it->Uvalue;
          // The XML export gives one code for the panes and the frame.
          c.Glazing = AirGlazingOfCode(it->FrameType);
          c.Frame = IESTextFrame(it->FrameType);
          c.Gap = id_UndefinedGlasSpace;
          c.GapDescription = Format("%0.1f", it->Uvalue * 1000);
        }
      } else if (const auto it = x.Opaque.constFind(surface.ConstructionID);
                 it != x.Opaque.constEnd()) {
        c.Description = it->Description;
        c.Uvalue = it->Uvalue;
        heatCap = it->ThermalMass;
      }
      AddSurface(surface, c, heatCap, true);
    }
  }
  // Must run before the storey list is built, because IsPartyRoom is copied into it.
  x.FindPartyRooms(group);
  std::vector<TIESStoreyRoom> storeys;
  for (const TIESXMLRoom *room : x.GroupRooms)
    storeys.push_back(
        {room->Storey, room->getFloorArea(), room->getRoomVolume(), room->IsPartyRoom});
  // Surfaces carry the room's name as its id: the party elements find their room by name.
  QHash<QString, const TIESXMLRoom *> byName;
  for (const auto &room : x.AllRooms)
    if (!byName.contains(room->getUserRoomName()))
      byName.insert(room->getUserRoomName(), room.get());
  Finish(RefreshData, true, x.OrientAngle, livingArea, storeys,
         [&](const QString &id) -> const int * {
           const TIESXMLRoom *room = x.RoomsById.value(id);
           if (!room)
             room = byName.value(id);
           return room ? &room->Storey : nullptr;
         });
  return 0;
}

// ---- The text export ----

int TLoadIESV99::zloadIESMITFile(const QString &FileToLoad, const QString &RoomGroup,
                                 bool RefreshData) {
  const QString derName = IESTextExportFileName(FileToLoad, QStringLiteral(".DER"));
  const QString dfaName = IESTextExportFileName(FileToLoad, QStringLiteral(".DFA"));
  QStringList der;
  ReadIESTextExport(derName, der); // a missing file reads as version 0
  const double derVersion = FieldReal(der, 0, 2);
  if (derVersion < 3) {
    ShowPlain(Format("DER File version %0.2f is not supported. File must be Version 3.0 or later.",
                     derVersion));
    return IESRefusedVersion;
  }
  QStringList dfa;
  ReadIESTextExport(dfaName, dfa);
  const int major = FieldInt(dfa, 0, 2, dfaName);
  const int minor = FieldInt(dfa, 0, 3, dfaName);
  // The two fields are joined to one decimal number, 10 and 4 giving 10.4, and the limits 10.1,
  // 10.4 and 12 are compared with it.
  const double dfaVersion = ValFloat(Format("%d.%d", major, minor));
  if (dfaVersion < 10.1) {
    ShowPlain(Format("DFA File version %d.%d is not supported. File must be Version 10.1 or later.",
                     major, minor));
    return IESRefusedVersion;
  }
  SetIESTextExportFieldsForVersion(derVersion);

  // Constructions: the first line whose field 2 is the id.
  QHash<QString, qsizetype> constructionLine;
  for (qsizetype i = 1; i < dfa.size(); ++i) {
    const QString id = Field(dfa, i, 2).trimmed();
    if (!id.isEmpty() && !constructionLine.contains(id))
      constructionLine.insert(id, i);
  }
  const auto opaque = [&](const QString &id) {
    TConstruction c;
    if (const auto it = constructionLine.constFind(id); it != constructionLine.constEnd()) {
      c.Description = Field(dfa, *it, 3);
      // The U-value stands on the line after the id, one field further right from version 12 on.
      c.Uvalue = FieldReal(dfa, *it + 1, dfaVersion < 12 ? 25 : 26);
    }
    return c;
  };
  const auto glazed = [&](const QString &id) {
    TConstruction c;
    c.Glazing = GlassElementTypesNew(0);
    if (const auto it = constructionLine.constFind(id); it != constructionLine.constEnd()) {
      const qsizetype i = *it;
      c.Description = Field(dfa, i, 3);
      c.Uvalue = FieldReal(dfa, i + 1, dfaVersion < 10.4 ? 15 : 16);
      // A glazed construction is spread over several lines: pane code one line after the id, frame
      // code two, gas and gap six. Where the file ends early the codes read as 0, which gives
      // id_zSng and a wooden frame.
      c.Glazing = IESTextGlazingType(FieldInt(dfa, i + 1, 12, dfaName),
                                     Field(dfa, i + 6, 1).trimmed().toUpper());
      c.Frame = IESTextFrame(FieldInt(dfa, i + 2, 4, dfaName));
      double gap = FieldReal(dfa, i + 6, 2);
      // A gap below 1 is taken as metres: 0.012 becomes 12 and so id_12mm.
      if (gap < 1)
        gap *= 1000; // metres
      c.Gap = IESTextGap(gap);
      c.GapDescription = Format("%0.1f", gap);
    }
    return c;
  };

  // Rooms: every dwelling room under its key, with its surfaces.
  std::vector<std::unique_ptr<TIESRoom>> all;
  QHash<QString, TIESRoom *> byKey;
  std::vector<TIESRoom *> group;
  bool hasOrientation = false;
  double orient = 0;
  int surfaces = 0;
  TIESRoom *current = nullptr;
  // Lines are read by state: ORIENT and ROOM are recognised anywhere, and other lines are surfaces
  // of the current room, or are passed over while there is none.
  for (qsizetype i = 1; i < der.size(); ++i) {
    const QString &line = der[i];
    if (line.toUpper() == u"END")
      break;
    const QString first = GetField(line, u',', 1).trimmed().toUpper();
    if (first == u"ORIENT") {
      hasOrientation = true;
      orient = GetFieldAsFloat(line, u',', 2);
      continue;
    }
    if (first == u"ROOM") {
      current = nullptr;
      if (i + 6 >= der.size())
        break; // a block cut short by the end of the file
      std::array<QString, 7> header;
      for (int h = 0; h < 7; ++h)
        header[h] = der[i + h];
      // Moves to the last of the seven header lines, and the loop steps on to the first surface.
      // This happens before the dwelling test, so the header of a skipped room is not scanned line
      // by line.
      i += 6;
      QString roomGroup;
      if (!IsIESDwellingRoomLine(header[3], roomGroup))
        continue;
      auto room = std::make_unique<TIESRoom>(header);
      current = room.get();
      // When a key repeats, the first room answers for it in later lookups, though the later one
      // is still kept and can belong to the group.
      if (!byKey.contains(room->getIESRoomName()))
        byKey.insert(room->getIESRoomName(), room.get());
      if (roomGroup == RoomGroup)
        group.push_back(room.get());
      // The move empties the pointer, so the lookups above have to be filled first.
      all.push_back(std::move(room));
      continue;
    }
    if (current) {
      current->IESRoomElements.AddObject(GetField(line, u',', 1).trimmed(),
                                         new TIESRoomElement(line));
      // Counts over the whole file, not per room group: with the limit of 5000 the 50001st surface
      // refuses the export.
      if (++surfaces > IESMaxSurfacesPerRoomGroup * 10)
        throw EIESImport(QStringLiteral("The IES export \"%1\" has more than %2 surfaces.")
                             .arg(derName)
                             .arg(IESMaxSurfacesPerRoomGroup * 10));
    }
  }

  double livingArea = 0;
  for (TIESRoom *room : group) {
    if (!room->IncludeInSAP())
      continue;
    if (room->IsLivingArea())
      livingArea += room->getFloorArea();
    for (int i = 0; i < room->IESRoomElements.Count(); ++i) {
      const TIESRoomElement &s = *room->IESRoomElements.Objects(i);
      TSurface surface{s.Facts(),
                       s.getElementID(),
                       s.getArea(),
                       s.getAdjCondition(),
                       s.getAzimuth(),
                       s.getSlope(),
                       room->getIESRoomName(),
                       room->getUserRoomName()};
      const bool glass =
          surface.Facts.isGlassExposed() && surface.Facts.Kind != TIESSurfaceKind::Door;
      AddSurface(surface, glass ? glazed(surface.ConstructionID) : opaque(surface.ConstructionID),
                 0, false);
    }
  }

  // Rooms below and party rooms.
  for (const auto &room : all) {
    // Goes through the rooms of other groups too, because the chain of rooms below a group's room
    // may lead through them.
    if (!room->IncludeInSAP())
      continue;
    for (int i = 0; i < room->IESRoomElements.Count(); ++i) {
      const TIESRoomElement &s = *room->IESRoomElements.Objects(i);
      if (s.isExposed())
        continue;
      const TIESRoom *other = byKey.value(s.getAdjCondition());
      if (!other)
        continue;
      if (s.getElementType() == u"F")
        room->IESRoomsBelowThisRoomList << s.getAdjCondition();
      if (other->getGroupNameAKATheDwellingThisRoomBelongsTo() != RoomGroup)
        room->IsPartyRoom = true;
    }
  }

  // Storeys: 0 without rooms below, else one above the highest room below. The chains are
  // walked on an own stack; a room already on the current path is skipped (a cycle).
  QSet<const TIESRoom *> onPath;
  for (TIESRoom *start : group) {
    if (start->StoreyAssigned || !start->IncludeInSAP())
      continue;
    // Each entry is a room and the position of the next room below it to look at. With A above B
    // above C, C is settled first with 0, then B with 1 and A with 2.
    std::vector<std::pair<TIESRoom *, qsizetype>> stack{{start, 0}};
    onPath.insert(start);
    while (!stack.empty()) {
      auto &[room, next] = stack.back();
      if (next < room->IESRoomsBelowThisRoomList.size()) {
        TIESRoom *below = byKey.value(room->IESRoomsBelowThisRoomList[next++]);
        if (below && !below->StoreyAssigned && !onPath.contains(below)) {
          onPath.insert(below);
          // Adding to the stack may move its entries, so room and next must not be used after
          // this; next was already advanced above.
          stack.push_back({below, 0});
        }
        continue;
      }
      int storey = 0;
      // The rooms below are settled by now, except those skipped as a cycle, which count for
      // nothing here.
      for (const QString &key : room->IESRoomsBelowThisRoomList)
        if (const TIESRoom *below = byKey.value(key); below && below->StoreyAssigned)
          storey = std::max(storey, below->Storey + 1);
      room->Storey = storey;
      room->StoreyAssigned = true;
      onPath.remove(room);
      stack.pop_back();
    }
  }
  std::vector<TIESStoreyRoom> storeys;
  for (const TIESRoom *room : group)
    storeys.push_back(
        {room->Storey, room->getFloorArea(), room->getRoomVolume(), room->IsPartyRoom});
  Finish(RefreshData, hasOrientation, orient, livingArea, storeys,
         [&](const QString &id) -> const int * {
           const TIESRoom *room = byKey.value(id);
           return room ? &room->Storey : nullptr;
         });
  return 0;
}

// ---- The project operation ----

int TUvalueAndSAPProject::xaddIES_MITFileToProject(const QString &FileToLoad,
                                                   const QString &RoomGroup) {
  // The dwelling stays outside the project until the import has succeeded, so a refused version or
  // an exception frees it and leaves the project unchanged.
  auto dwelling = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
  dwelling->SAP_981 = true;
  const int result = TLoadIESV99(dwelling.get()).loadIESMITorXMLFile(FileToLoad, RoomGroup, false);
  if (result == IESRefusedVersion)
    return result;
  const QString base = Format("%s in %s SAP %s Dwelling", RoomGroup,
                              QFileInfo(FileToLoad).fileName(), dwelling->getSAPVersionStr());
  QString description = base;
  // Tries the plain description first, then "Copy 1 of", "Copy 2 of" and so on until no building
  // has it.
  for (int copy = 1; FindBuilding(description); ++copy)
    description = Format("Copy %d of %s", copy, base);
  dwelling->BuildingDescription = description;
  AddBuilding(std::move(dwelling));
  SetDirty(true);
  return result;
}

// Reading SAP-Opening-Types and SAP-Building-Parts: elements, openings, junctions, storeys
// and the reduced-data building parts of an existing dwelling.

#include "GlassElementSap10.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "SapTextHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uEpcXmlFields.h"
#include "uXML_SAP10_Reading.h"

#include <QUuid>
#include <algorithm>
#include <cmath>

namespace {

// Rebuilds the dwelling's fabric from the register's elements and refines it with this system's
// own QEL values where the document has them. Opening types must be read first, since openings
// look theirs up by name. For report type 3, a building part's roofs, walls and floors gather in a
// pending list, AddPendingElements moves them into the dwelling's sorted collection, and
// ReadOpenings then hangs each opening on the element its location names. For report type 2, field
// tables fill a reduced-data record instead. Element and enum codes outside their range become an
// undefined or fallback value.
ElementTypes ElementTypeOf(int Code) {
  return Code >= 0 && Code < SapEnumCount<ElementTypes> ? ElementTypes(Code)
                                                        : id_UndefinedElementType;
}

// Turns a code from the document into E only when it is an ordinal of E; anything else, a negative
// number included, gives Fallback.
template <class E> E EnumOr(int Value, E Fallback) {
  return Value >= 0 && Value < SapEnumCount<E> ? E(Value) : Fallback;
}

} // namespace

QString ElementCollectionKey(int ElementType, const QString &GUID) {
  return GetElementTypeLetter(ElementType, GUID);
}

// A document with opening types replaces the dwelling's list; one without the section keeps it.
// The order inside the loop matters: the register's values go in first, and
// ReadOwnOpeningTypeValues then overrides them with the finer own ones.
void TXML_SAP10_Import::ReadOpeningTypes(const QDomElement &Details) {
  // Cleared before the early return so that the answer of an earlier import does not carry over.
  FOpeningTypeRenameNeeded = false;
  const QDomElement section = Child(Details, u"SAP-Opening-Types"_qs);
  if (section.isNull())
    return;
  auto &types = D10().SAP10_OpeningTypes();
  types.clear();
  for (QDomElement o = section.firstChildElement(); !o.isNull(); o = o.nextSiblingElement()) {
    auto type = std::make_unique<TSAP10_OpeningType>();
    const QString name = ReadNodeText(o, u"Name"_qs);
    if (name.contains(u"Roof ("))
      FOpeningTypeRenameNeeded = true;
    type->SetName(name);
    type->SetDescription(ReadNodeText(o, u"Description"_qs));
    type->SetDataSource(EnumOr(FlagInt(o, u"Data-Source"_qs), odscNone));
    type->SetOpeningTypeCode(EnumOr(FlagInt(o, u"Type"_qs), otcNone));
    const int glazing = FlagInt(o, u"Glazing-Type"_qs);
    TSAP10_GlazingTypeObject *g = type->SAP10_GlazingTypeObject();
    if (g) {
      g->SetSAP10_GlazingType(EnumOr(glazing, sgtNotApplicable));
      // Argon wins when both flags are set, and air is the fallback when neither is.
      g->SetGlazingFill(True(o, u"IsArgonFilled"_qs)     ? gfArgon
                        : True(o, u"IsKryptonFilled"_qs) ? gfKrypton
                                                         : gfAir);
    }
    type->SetFrameType(EnumOr(FlagInt(o, u"Frame-Type"_qs), ft_Unknown));
    type->SetSolarTransmittance(Real(o, u"Solar-Transmittance"_qs));
    // A frame factor of 0 or less is none (the type's default): the user-defined value stays
    // empty then.
    const double frame = Real(o, u"Frame-Factor"_qs);
    type->SetUserdefinedFrameFactor(frame > 0 ? frame : 0);
    type->SetUseUserdefinedFrameFactor(frame > 0);
    type->SetUValue(Real(o, u"U-Value"_qs));
    const int gap = FlagInt(o, u"Glazing-Gap"_qs);
    // With a negative glazing code there is no gap. Otherwise a negative gap code counts as 0, and
    // one beyond the enum gives ggtNone.
    type->SetGlazingGapType(glazing < 0 ? ggtNone : EnumOr(gap < 0 ? 0 : gap, ggtNone));
    ReadOwnOpeningTypeValues(o, *type, frame);
    types.push_back(std::move(type));
  }
}

// The report type chooses the reader of each part, so it must have been set before this runs. With
// a type other than 2 or 3 the parts are passed over without an error, whereas a missing section
// stops the import.
void TXML_SAP10_Import::ReadBuildingParts(const QDomElement &Details) {
  const QDomElement parts = Child(Details, u"SAP-Building-Parts"_qs);
  if (parts.isNull())
    throw EEpcXmlRead(u"Element SAP-Building-Parts not found in SAP-Property-Details"_qs);
  for (QDomElement p = parts.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
    if (D().getAI(AI_ReportType) == 3)
      ReadSectionBuildingPart(p);
    else if (D().getAI(AI_ReportType) == 2)
      ReadSectionRdSAPBuildingPart(p);
  }
}

// The own QEL values are set only when their text is present, so an element keeps what it was
// constructed with where the document is silent. The register's values are written regardless.
// WithUvalue is false for internal floors, whose U-value then stays as constructed.
void TXML_SAP10_Import::ReadCommonElementValues(const QDomElement &Node, TElement &E,
                                                bool WithUvalue) {
  if (WithUvalue)
    E.SetUvalue(Real(Node, u"U-Value"_qs));
  E.Description = ReadNodeText(Node, u"Description"_qs);
  E.HeatCap = Real(Node, u"Kappa-Value"_qs);
  E.ElementHeatCapConstruction = ReadNodeText(Node, u"Element-Construction"_qs);
  E.UvalueFileName = ReadNodeText(Node, u"QEL_UvalueFileName"_qs);
  if (!ReadNodeText(Node, u"QEL_Cost"_qs).isEmpty())
    E.CostPer = Real(Node, u"QEL_Cost"_qs);
  else if (FOwnDocument)
    E.CostPer = 0; // this system's writer leaves a cost of 0 out
  if (!ReadNodeText(Node, u"QEL_Effective_Thermal_Resistance"_qs).isEmpty())
    E.SetThermalResOfUnheatedSpace(Real(Node, u"QEL_Effective_Thermal_Resistance"_qs));
  if (!ReadNodeText(Node, u"QEL_Perimeter"_qs).isEmpty())
    E.SetPerimeter(Real(Node, u"QEL_Perimeter"_qs));
  if (!ReadNodeText(Node, u"QEL_PartyWallType"_qs).isEmpty())
    E.PartyWallTypeID = FlagInt(Node, u"QEL_PartyWallType"_qs);
  if (!ReadNodeText(Node, u"QEL_UvalueFileDate"_qs).isEmpty())
    E.zDateStamp = FlagInt(Node, u"QEL_UvalueFileDate"_qs);
}

// Must run after the register's values are set, because it tries the own frame factor on the type
// and puts the earlier setting back when the outcome disagrees with the register.
void TXML_SAP10_Import::ReadOwnOpeningTypeValues(const QDomElement &Node, TSAP10_OpeningType &Type,
                                                 double FrameFactor) {
  // This system's own: the gap as entered, where the register has none.
  if (Child(Node, u"Glazing-Gap"_qs).isNull()) {
    bool ok = false;
    const int gap = ReadNodeText(Node, u"QEL-Glazing-Gap"_qs).trimmed().toInt(&ok);
    if (ok && IsValidSapOrdinal<TSAP10_GlazingGapType>(gap))
      Type.SetGlazingGapType(TSAP10_GlazingGapType(gap));
  }
  // The frame factor chosen in the dialog, when it gives the register's frame factor in use.
  const QString use = ReadNodeText(Node, u"QEL-Use-User-Frame-Factor"_qs).trimmed().toUpper();
  double value = 0;
  if ((use != u"Y" && use != u"N") ||
      !TryStrToFloat(ReadNodeText(Node, u"QEL-User-Frame-Factor"_qs).trimmed(), value))
    return;
  // The old pair is kept because the check needs the new one in place: getFrameFactor is asked
  // what the type now yields. Against a register factor of 0.70, a yield of 0.704 stays, being
  // 0.004 off, while 0.72 is undone. The limit is half a unit of the second decimal plus a little
  // slack for floating point. Without a Frame-Factor element there is nothing to compare with, and
  // the own choice stands.
  const bool usedBefore = Type.UseUserdefinedFrameFactor();
  const double valueBefore = Type.UserdefinedFrameFactor();
  Type.SetUseUserdefinedFrameFactor(use == u"Y");
  Type.SetUserdefinedFrameFactor(value);
  if (!Child(Node, u"Frame-Factor"_qs).isNull() &&
      std::abs(Type.getFrameFactor(id_SolarTransmittanceType) - FrameFactor) >= 0.0051) {
    Type.SetUseUserdefinedFrameFactor(usedBefore);
    Type.SetUserdefinedFrameFactor(valueBefore);
  }
}

// Overshading is taken on its own, before the size test, so it holds even when the entered size is
// refused. Width, height and area count as one set: if one is missing or unreadable, none of them
// is used.
void TXML_SAP10_Import::ReadOwnOpeningValues(const QDomElement &Node, TGlassElementSap10 &O,
                                             double Width, double Height) {
  // This system's own: the opening as entered, where the register's values round it. The size
  // is taken only where it rounds to the register's width and height [m], so a document whose
  // register values were changed keeps those.
  const auto whole = [&](const char *Name, int &Value) {
    bool ok = false;
    Value = ReadNodeText(Node, QString::fromLatin1(Name)).trimmed().toInt(&ok);
    return ok;
  };
  int overshading = 0, width = 0, height = 0, size = 0;
  if (whole("QEL-Overshading", overshading))
    O.SetOvershading(overshading);
  double area = 0;
  if (!whole("QEL-Width", width) || !whole("QEL-Height", height) ||
      !TryStrToFloat(ReadNodeText(Node, u"QEL-Area"_qs).trimmed(), area))
    return;
  // What the writer gives for a size without width or height (getmmWindowWidth and
  // getmmWindowHeight, asked for their fallback).
  const double writtenWidth = width == 0 && area > 0 ? std::trunc(area * 1000) : width;
  // An opening entered with only an area of 1.5 is thus compared as 1500 mm by 1000 mm, which
  // matches a register size of 1.5 m by 1 m.
  const double writtenHeight = height == 0 && area >= 0 ? 1000 : height;
  const auto rounds = [](double Mm, double Metres) {
    return std::abs(Mm / 1000.0 - Metres) < 0.0051;
  };
  // A width of 1234 mm passes against 1.23 m, being 4 mm off; against 1.24 m it is 6 mm off, and
  // the register's size stays. Both dimensions have to pass.
  if (!rounds(writtenWidth, Width) || !rounds(writtenHeight, Height))
    return;
  O.SetmmWide(width);
  O.SetzmmHeigh(height);
  O.SetArea(area);
  if (whole("QEL-Window-Size", size))
    O.SetWindowSize(size);
}

// Called after SetArea has stored the register's figure, which stays when the own area is absent
// or unreadable. The gross flag changes only on a clear Y or N; with other text the element keeps
// the flag it was created with.
void TXML_SAP10_Import::ReadEnteredArea(const QDomElement &Node, TElement &E) {
  // This system's own: the area as entered, net or gross, which the register's gross area
  // rounds.
  double area = 0;
  if (!TryStrToFloat(ReadNodeText(Node, u"QEL_Area"_qs).trimmed(), area))
    return;
  const QString gross = ReadNodeText(Node, u"QEL_AreaIsGross"_qs).trimmed().toUpper();
  if (gross == u"Y" || gross == u"N")
    E.ElementAreasAreGross = gross == u"Y";
  E.SetArea(area);
}

// The elements of a building part go into the sorted collection under their type letter and a
// new GUID; the GUIDs are handed out in ascending order so that elements of one letter keep the
// document's order and a second save writes them as the first did.
void TXML_SAP10_Import::AddPendingElements(std::vector<std::unique_ptr<TElement>> &Pending) {
  QStringList guids;
  for (std::size_t i = 0; i < Pending.size(); ++i)
    guids << QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
  std::sort(guids.begin(), guids.end());
  TElementCollection *collection = D().GetElementCollection();
  for (std::size_t i = 0; i < Pending.size(); ++i) {
    // Ownership passes from the list to the collection here. The element's type must be final by
    // now, as the key is built from it and the new GUID.
    TElement *e = Pending[i].release();
    e->GUID = guids[int(i)];
    collection->AddObject(ElementCollectionKey(e->ElementType, e->GUID), e);
  }
  Pending.clear();
}

// The order of steps follows from what each leaves behind: ReadFloors can set the storey count
// that the overheating values use, and the elements must be in the collection before the
// party-floor scan and ReadOpenings search it.
void TXML_SAP10_Import::ReadSectionBuildingPart(const QDomElement &Part) {
  D().BuildingDescription = ReadNodeText(Part, u"Identifier"_qs);
  // The register's building part carries its age band as well: the dwelling keeps it in a
  // building-part record of that number, the first of whose records the writer writes it from.
  // Records of the own section, read before, hold it already.
  const QChar band = epcrd::FirstCharacter(ReadNodeText(Part, u"Construction-Age-Band"_qs));
  if (band != u'\0' && D().rdSAPBuildingParts.Count() == 0) {
    auto part = std::make_unique<TrdSAPBuildingPart>();
    part->BuildingPartNumber = FlagInt(Part, u"Building-Part-Number"_qs);
    part->ConstructionAgeBand = band;
    // Padding to four digits lets text order follow number order: 2 gives "0002", ahead of "0010".
    // The key gets its own statement because release() empties the pointer that the number is read
    // through.
    const QString key = IntToStrZeroPad(part->BuildingPartNumber, 4);
    D().rdSAPBuildingParts.AddObject(key, part.release());
  }
  std::vector<std::unique_ptr<TElement>> pending;
  ReadRoofs(Part, pending);
  ReadWalls(Part, pending);
  D().SetAB(AB_JunctionRowsConverted, true);
  ReadThermalBridges(Part);
  ReadFloors(Part, pending);
  AddPendingElements(pending);

  TSAP_Data &s = DS();
  s.OverheatingWindowOpening = 0;
  if (s.NumberOfStoreys < 2) {
    s.OverheatingEnterAirChangeValue = 0.8;
  } else {
    s.OverheatingBuildingForm = 2;
    s.OverheatingEnterAirChangeValue = 1.0;
  }
  if (!D().getAB(AB_OverheatingTMPUserEntered)) {
    const TElementCollection *c = D().GetElementCollection();
    for (int i = 0; i < c->Count(); ++i) {
      const TElement *e = c->Objects(i);
      if (!e || e->ElementType != id_PartyFloor)
        continue;
      // Each party floor switches on the flag of its storey, with storeys 4 and above sharing one
      // and a negative storey setting none. The loop only sets flags and does not clear the
      // others.
      const int storey = e->RelativeStorey;
      const int flag = storey == 0   ? 21
                       : storey == 1 ? 17
                       : storey == 2 ? 18
                       : storey == 3 ? 19
                       : storey >= 4 ? 26
                                     : -1;
      if (flag >= 0)
        D().SetAB(flag, true);
    }
  }
  ReadOpenings(Part);
}

// The own roof type wins when present, because the register's code separates only party ceilings
// (4) from the rest, which all become id_PitchedRoofsInsuBetweenRafters. The register's area goes
// in first so that ReadEnteredArea can replace it with the figure as entered.
void TXML_SAP10_Import::ReadRoofs(const QDomElement &Part,
                                  std::vector<std::unique_ptr<TElement>> &Pending) {
  const QDomElement roofs = ChildInParentNamespace(Part, u"SAP-Roofs"_qs);
  for (QDomElement r = roofs.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
    std::unique_ptr<TElement> e(TElement::NewUndefinedElement(D().ElementAreasAreGross));
    e->SAP_Name = ReadNodeText(r, u"Name"_qs);
    // An internal ceiling (own roof type 19) is kept like every other roof: skipping it would
    // lose it on every save and reload.
    if (!Child(r, u"QEL-Roof-Type"_qs).isNull())
      e->ElementType = ElementTypeOf(FlagInt(r, u"QEL-Roof-Type"_qs));
    else
      e->ElementType =
          FlagInt(r, u"Roof-Type"_qs) == 4 ? id_PartyCeiling : id_PitchedRoofsInsuBetweenRafters;
    e->SetArea(Real(r, u"Total-Roof-Area"_qs));
    ReadCommonElementValues(r, *e, true);
    ReadEnteredArea(r, *e);
    Pending.push_back(std::move(e));
  }
}

void TXML_SAP10_Import::ReadWalls(const QDomElement &Part,
                                  std::vector<std::unique_ptr<TElement>> &Pending) {
  const QDomElement walls = ChildInParentNamespace(Part, u"SAP-Walls"_qs);
  for (QDomElement w = walls.firstChildElement(); !w.isNull(); w = w.nextSiblingElement()) {
    std::unique_ptr<TElement> e(TElement::NewUndefinedElement(D().ElementAreasAreGross));
    e->SAP_Name = ReadNodeText(w, u"Name"_qs);
    e->SetArea(Real(w, u"Total-Wall-Area"_qs));
    e->CurtainWall = True(w, u"Is-Curtain-Walling"_qs);
    // As with roofs, the own type is preferred because the register's codes are coarser than
    // ElementTypes. Code 2, like an unknown one, reaches the default and becomes an exposed wall.
    if (!Child(w, u"QEL-Wall-Type"_qs).isNull()) {
      e->ElementType = ElementTypeOf(FlagInt(w, u"QEL-Wall-Type"_qs));
    } else {
      switch (FlagInt(w, u"Wall-Type"_qs)) {
      case 1:
        e->ElementType = id_BasementWallV98SAP;
        break;
      case 3:
        e->ElementType = id_OldSemiExposedWall;
        break;
      case 4:
        e->ElementType = id_PartyWall;
        break;
      case 5:
        e->ElementType = id_InternalWall;
        break;
      default:
        e->ElementType = id_ExposedWall;
      }
    }
    ReadCommonElementValues(w, *e, true);
    ReadEnteredArea(w, *e);
    Pending.push_back(std::move(e));
  }
}

// Builds two results from the junction rows: the packed text in AS_ThermalJunctions and the sum of
// length times psi. A part without the section ends with an empty list and a sum of 0.
void TXML_SAP10_Import::ReadThermalBridges(const QDomElement &Part) {
  const QDomElement bridges = ChildInParentNamespace(Part, u"SAP-Thermal-Bridges"_qs);
  TSAP_Data &s = DS();
  s.EnterThermalBridgingYvalue = false;
  s.UserSpecifiedHtb = false;
  s.AllDetailsAreRobust = id_AllDetailsAreRobust;
  D10().SetKnownThermalBridgeDetails(FlagInt(bridges, u"Thermal-Bridge-Code"_qs) == 5);
  s.ThermalBridgingYvalue = Real(bridges, u"User-Defined-Y-Value"_qs);
  s.UserDefinedYCalcRef = ReadNodeText(bridges, u"Calculation-Reference"_qs);
  QString list;
  double htb = 0;
  for (QDomElement b = bridges.firstChildElement(); !b.isNull(); b = b.nextSiblingElement()) {
    const double length = Real(b, u"Length"_qs);
    // Written this way round, the test also drops a length that is not a number, along with any
    // child of the section that carries no positive length.
    if (!(length > 0))
      continue;
    const QString type = ReadNodeText(b, u"Thermal-Bridge-Type"_qs);
    const double psi = Real(b, u"Psi-Value"_qs);
    const int source = FlagInt(b, u"Psi-Value-Source"_qs);
    const int code = source == 1 ? 2 : source == 2 ? 0 : source == 3 ? 1 : -1;
    // Bars separate the fields and the character U+00AC ends each row. A junction of 4.5 m with
    // psi 0.05 and register source 1 is stored with "4.5000|0.0500|2" in its middle, the source
    // having been recoded, and adds 0.225 to the sum.
    list += Format("%s|%s|%0.4f|%0.4f|%d|%d", type, GetJunctionDescription(type), length, psi, code,
                   FlagInt(b, u"QEL-JunctionType"_qs)) +
            QChar(0x00AC);
    htb += length * psi;
  }
  D().SetAS(AS_ThermalJunctions, list);
  s.UserSpecifiedHtbValue = htb;
}

// Each floor yields an element for the pending list and, by its register type, figures in the
// storey slots of TSAP_Data. With an own floor type the switch is bypassed, so the slots stay as
// they are; UpdateTotalFloorArea runs after every floor in both cases.
void TXML_SAP10_Import::ReadFloors(const QDomElement &Part,
                                   std::vector<std::unique_ptr<TElement>> &Pending) {
  const QDomElement floors = ChildInParentNamespace(Part, u"SAP-Floor-Dimensions"_qs);
  TSAP_Data &s = DS();
  // Looks through the whole section before any floor is read: a document that lists its exposed
  // floors itself must not get a second set derived from the heat-loss areas further down. Both
  // names are compared because tagName includes a namespace prefix, while localName is empty for
  // nodes parsed without namespace handling.
  bool ownExposed = false;
  for (QDomElement f = floors.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
    ownExposed = ownExposed || f.localName() == u"QEL-EXPOSED-SAP-Floor-Dimension" ||
                 f.tagName() == u"QEL-EXPOSED-SAP-Floor-Dimension";
  for (QDomElement f = floors.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
    const int storey = FlagInt(f, u"Storey"_qs);
    const bool ownType = !Child(f, u"QEL-Floor-Type"_qs).isNull();
    const int floorType = FlagInt(f, u"Floor-Type"_qs);
    const double area = Real(f, u"Total-Floor-Area"_qs);
    FTotalFloorArea = area;
    const double height = Real(f, u"Storey-Height"_qs);
    const double heatLoss = Real(f, u"Heat-Loss-Area"_qs);
    std::unique_ptr<TElement> e(TElement::NewUndefinedElement(D().ElementAreasAreGross));
    if (ownType) {
      e->ElementType = ElementTypeOf(FlagInt(f, u"QEL-Floor-Type"_qs));
    } else {
      switch (floorType) {
      case 1:
        e->ElementType = id_BasementFloorV98SAP;
        s.zFloorAreaV98[1] += area;
        s.zRoomHeightV98[1] += height;
        break;
      case 2:
        e->ElementType = id_GroundFloor;
        // An area of 0 marks a free slot: a first ground floor of 50 fills slot 2, and a second of
        // 20 goes to slot 3.
        if (s.zFloorAreaV98[2] == 0) {
          s.zFloorAreaV98[2] = area;
          s.zRoomHeightV98[2] = height;
        } else if (s.zFloorAreaV98[3] == 0) {
          s.zFloorAreaV98[3] = area;
          s.zRoomHeightV98[3] = height;
        }
        break;
      case 3:
      case 4:
        e->ElementType = floorType == 3 ? id_InternalFloor : id_PartyFloor;
        // Storeys 1 to 3 use slots 5 to 7: a floor of 40 on storey 2 adds to slot 6 and sets the
        // storey count to 3. Storey 4 adds to the two extra-storey values instead. Adding rather
        // than assigning lets several floors share a storey.
        switch (storey) {
        case 1:
        case 2:
        case 3:
          s.NumberOfStoreys = storey + 1;
          s.zFloorAreaV98[storey + 4] += area;
          s.zRoomHeightV98[storey + 4] += height;
          break;
        case 4:
          D().SetAR(AR_ExtraStoreyFloorArea, D().getAR(AR_ExtraStoreyFloorArea) + area);
          D().SetAR(AR_ExtraStoreyRoomHeight, D().getAR(AR_ExtraStoreyRoomHeight) + height);
          break;
        default:
          break;
        }
        break;
      default:
        break;
      }
    }
    s.UpdateTotalFloorArea(D().getAR(AR_ExtraStoreyFloorArea));
    ReadCommonElementValues(f, *e, e->ElementType != id_InternalFloor);
    // Here -1 tells an absent value from an entered 0.
    e->HeatCapBelow = Child(f, u"Kappa-Value-From-Below"_qs).isNull()
                          ? -1
                          : Real(f, u"Kappa-Value-From-Below"_qs);
    e->RelativeStorey = storey;
    e->SetArea(area);
    ReadEnteredArea(f, *e);
    // Taken before the element moves into the list, since e is empty afterwards and the exposed
    // floor below may need the text.
    const QString description = e->Description;
    const double u = Real(f, u"U-Value"_qs);
    Pending.push_back(std::move(e));
    // A floor of type 3 or 4 with an area of 40 and a heat-loss area of 6 gives two elements: the
    // floor of 40 and an exposed floor of 6 with the same U-value, description and storey. The
    // area of 6 is not taken off the 40.
    if (!ownExposed && (floorType == 3 || floorType == 4) && heatLoss > 0) {
      std::unique_ptr<TElement> x(TElement::NewUndefinedElement(D().ElementAreasAreGross));
      x->ElementType = id_ExposedFloor;
      x->SetUvalue(u);
      x->SetArea(heatLoss);
      x->RelativeStorey = storey;
      x->Description = description;
      Pending.push_back(std::move(x));
    }
  }
  // Done after the loop because the total takes in the floors only then, and the cooled area must
  // already be stored. 30 cooled out of 120 gives 0.25; a total of 0 gives 0 instead of a division
  // by zero.
  if (D().getAR(AR_CooledArea) > 0)
    D().SetAR(AR_CooledFraction,
              s.TotalFloorArea() > 0 ? D().getAR(AR_CooledArea) / s.TotalFloorArea() : 0);
}

// Runs after AddPendingElements, as each opening is hung on an element found in the collection. An
// opening whose type or location is unknown gives a message and is dropped, and the import goes on
// with the next.
void TXML_SAP10_Import::ReadOpenings(const QDomElement &Part) {
  const QDomElement openings = ChildInParentNamespace(Part, u"SAP-Openings"_qs);
  struct TPlaced {
    TElement *Holder;
    TGlassElementSap10 *Opening;
    QString Key;
  };
  std::vector<TPlaced> placed;
  const int shading = D().getAI(AI_WindowsOvershading);
  // Turns the dwelling's shading code into the scale of the opening, which runs the other way: 1
  // gives 3 and 4 gives 0. Codes outside 1 to 4 count as 2. All openings start with this value
  // until an own one replaces it.
  const int overshading = shading == 1 ? 3 : shading == 3 ? 1 : shading == 4 ? 0 : 2;
  for (QDomElement o = openings.firstChildElement(); !o.isNull(); o = o.nextSiblingElement()) {
    const QString name = ReadNodeText(o, u"Name"_qs);
    const QString typeName = ReadNodeText(o, u"Type"_qs);
    const QString location = ReadNodeText(o, u"Location"_qs);
    const int compass = XMLOrientationToOrientation(FlagInt(o, u"Orientation"_qs));
    const double width = Real(o, u"Width"_qs);
    const double height = Real(o, u"Height"_qs);
    const double pitch = Real(o, u"Pitch"_qs);
    TSAP10_OpeningType *type = nullptr;
    for (const auto &t : D10().SAP10_OpeningTypes())
      if (t->Name() == typeName) {
        type = t.get();
        break;
      }
    if (!type) {
      ShowMsg(Format("Glazing type \"%s\" element not found.", typeName));
      continue;
    }
    auto mm = [](double metres) {
      // The small addition before truncation covers a product that lands just under a whole
      // number, which would otherwise lose a millimetre. Sizes that are not positive or would
      // overflow an int become 0.
      const double v = metres * 1000;
      return v > 0 && v < 2147483647.0 ? int(v + 1e-6) : 0;
    };
    // A horizontal opening faces no side of the building: it stays horizontal.
    const int face =
        compass == id_Horizontal ? int(id_Top) : UnrotateOrientation(compass, D().BuildingFaces());
    auto opening = std::make_unique<TGlassElementSap10>(
        name, type, RoundUpTo(width * height, 2), EnumOr(face, id_UndefinedNewBuildingOrientation),
        ReadNodeText(o, u"Description"_qs), 0, mm(width), mm(height), overshading, 0, pitch);
    ReadOwnOpeningValues(o, *opening, width, height);
    TElement *holder = nullptr;
    const TElementCollection *c = D().GetElementCollection();
    // The search stops at the first element bearing the location's name, so of two elements with
    // equal names only the first in collection order receives openings.
    for (int i = 0; i < c->Count() && !holder; ++i)
      if (c->Objects(i) && c->Objects(i)->SAP_Name == location)
        holder = c->Objects(i);
    if (!holder || !holder->GlassCollection) {
      ShowMsg(Format("Element \"%s\" not found.", location));
      continue;
    }
    const TSAP10_GlazingTypeObject *g = type->SAP10_GlazingTypeObject();
    // Openings are gathered here and added after the loop, which makes the reversed order below
    // possible. The key is the glazing's full name, or empty when the type has no glazing object.
    placed.push_back({holder, opening.release(), g ? g->FullName() : QString()});
  }
  // Openings of equal key go in front of the ones already there: adding them in reverse keeps
  // the document's order.
  for (auto it = placed.rbegin(); it != placed.rend(); ++it)
    it->Holder->GlassCollection->AddObject(it->Key, it->Opening);
}

// Field tables drive the reading: each row names an element and puts its text into the record, so
// the fields of parts, floors and rooms are governed by the tables, not by this method. The part
// stays in a unique_ptr until it is complete, so an exception from a row frees it.
void TXML_SAP10_Import::ReadSectionRdSAPBuildingPart(const QDomElement &Part) {
  auto part = std::make_unique<TrdSAPBuildingPart>();
  for (const auto &row : RdSAPBuildingPartFields())
    row.Read(*part, ReadNodeText(Part, QString::fromLatin1(row.Element)), row.Element);

  const QDomElement floors = Child(Part, u"SAP-Floor-Dimensions"_qs);
  for (QDomElement f = floors.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
    auto d = std::make_unique<TrdSAPFloorDimension>();
    for (const auto &row : RdSAPFloorDimensionFields())
      row.Read(*d, ReadNodeText(f, QString::fromLatin1(row.Element)), row.Element);
    // Floors are keyed by their own number, 3 giving "0003". The key is built first because
    // release() leaves d empty.
    const QString key = IntToStrZeroPad(d->Floor, 4);
    part->rdSAPFloorDimensions.AddObject(key, d.release());
  }
  const QDomElement rooms = Child(Part, u"SAP-Room-In-Roof"_qs);
  int position = 0;
  for (QDomElement r = rooms.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
    auto room = std::make_unique<TrdSAPRoomInRoof>();
    for (const auto &row : RdSAPRoomInRoofFields())
      row.Read(*room, ReadNodeText(r, QString::fromLatin1(row.Element)), row.Element);
    // Rooms are keyed by their place in the document, counted from "0000", which keeps their
    // order.
    part->rdSAPRoomInRoofs.AddObject(IntToStrZeroPad(position++, 4), room.release());
  }
  // The dwelling owns the part; a second part of the same number stops the import.
  const QString key = IntToStrZeroPad(part->BuildingPartNumber, 4);
  D().rdSAPBuildingParts.AddObject(key, part.release());
}

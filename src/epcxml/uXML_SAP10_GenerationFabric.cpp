// SAP-Building-Parts (openings, roofs, floors, thermal bridges, walls) and SAP-Opening-Types.

#include "GlassElementSap10.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uXML_SAP10_Generation.h"

#include <QDate>
#include <cmath>

namespace {

// Decides which elements WriteRoofs handles, both when it checks whether there is a section to
// write and when it picks the elements. Party and internal ceilings count as roofs here.
bool IsRoof(ElementTypes t) {
  return t == id_PitchedRoofsInsuBetweenJoist || t == id_FlatRoofz ||
         t == id_PitchedRoofsIntegratedInsulation || t == id_PitchedRoofsInsuBetweenRafters ||
         t == id_PartyCeiling || t == id_InternalCeiling;
}

// Decides which elements WriteWalls handles. A type added here also needs a look at WallTypeCode,
// where a type without its own case is written as 2.
bool IsWall(ElementTypes t) {
  return t == id_ExposedWall || t == id_OldSemiExposedWall || t == id_Skillingzz ||
         t == id_BasementWallV98SAP || t == id_PartyWall || t == id_InternalWall;
}

// Gives the Wall-Type number. Several types can share a code: id_ExposedWall and id_Skillingzz
// both end as 2, so the exact type cannot be recovered from it and WriteWalls writes the element
// type beside it.
int WallTypeCode(ElementTypes t) {
  switch (t) {
  case id_OldSemiExposedWall:
    return 3;
  case id_BasementWallV98SAP:
    return 1;
  case id_PartyWall:
    return 4;
  case id_InternalWall:
    return 5;
  default:
    return 2;
  }
}

// A text of spaces alone counts as blank, so it does not produce a description element.
bool IsBlank(const QString &Text) {
  return Text.trimmed().isEmpty();
}

// The elements of the collection in its order.
template <class F> void ForEachElement(const TSAP_10_Dwelling &D, F &&f) {
  // A dwelling without a collection visits nothing, and null entries are skipped, so callbacks
  // always get a real element. A return inside a callback ends only that element's turn, not the
  // walk. Walks may be nested, as WriteFloorDimensions does, since each has its own index.
  const TElementCollection *c = D.GetElementCollection();
  if (!c)
    return;
  for (int i = 0; i < c->Count(); ++i)
    if (const TElement *e = c->Objects(i))
      f(*e);
}

// Areas are compared with a tolerance of half a hundredth, because they are floating-point values
// that may come from different sums: 50.004 matches 50, while 50.01 does not.
bool SameArea(double a, double b) {
  return std::fabs(a - b) < 0.005;
}

} // namespace

// Gives the room height for a storey index of the dimension arrays. Indexes 1 to 7 come from the
// array; every other value, such as the 8 used by WriteFloorDimensions, gives the height of the
// extra storey and never reads outside that range.
double TXML_SAP10_Generation::StoreyHeight(int Storey) const {
  if (Storey >= 1 && Storey <= 7)
    return DS().zRoomHeightV98[Storey];
  return D().getAR(AR_ExtraStoreyRoomHeight);
}

// Puts the whole dwelling into a single building part numbered 1, whatever number of reduced-data
// parts it has. The sections inside follow a fixed order that the reader depends on.
void TXML_SAP10_Generation::WriteBuildingParts() {
  Open(u"SAP-Building-Parts"_qs);
  Open(u"SAP-Building-Part"_qs);
  Element(u"Building-Part-Number"_qs, u"1"_qs);
  Element(u"Identifier"_qs, D().BuildingDescription);
  Element(u"Construction-Year"_qs, QString::number(QDate::currentDate().year()));
  // The age band of the first reduced-data building part (a part without one writes none).
  const TrdSAPBuildingParts &parts = D().rdSAPBuildingParts;
  // A null character marks an age band that was not set. The count and the pointer are tested
  // first because the first part is read directly.
  if (parts.Count() > 0 && parts.Objects(0) && parts.Objects(0)->ConstructionAgeBand != u'\0')
    Element(u"Construction-Age-Band"_qs, QString(parts.Objects(0)->ConstructionAgeBand));
  WriteOpenings();
  WriteRoofs();
  WriteFloorDimensions();
  WriteThermalBridges();
  WriteWalls();
  Close(u"SAP-Building-Part"_qs);
  Close(u"SAP-Building-Parts"_qs);
}

// Walks the glazing of every element and writes each opening with two links by name: Type holds
// the name that WriteOpeningTypes writes for the opening type, and Location holds the SAP_Name
// that WriteWalls and WriteRoofs write for the element. Changing how a name is written in one
// place breaks the link.
void TXML_SAP10_Generation::WriteOpenings() {
  const int facing = D().BuildingFaces();
  // The count supplies the opening names, so it restarts here; otherwise a writer kept for a
  // second dwelling would carry on from the first one's last number.
  FSapOpeningsCount = 0;
  Open(u"SAP-Openings"_qs);
  ForEachElement(D(), [&](const TElement &e) {
    if (!e.GlassCollection)
      return;
    for (int i = 0; i < e.GlassCollection->Count(); ++i) {
      // Entries that are null or not of the SAP 10 class both give a null pointer and are skipped
      // before the count goes up, so the written names stay consecutive from 1.
      const auto *o = dynamic_cast<const TGlassElementSap10 *>(e.GlassCollection->Objects(i));
      if (!o)
        continue;
      // An opening may have no type. It is then not treated as a roof window and its type name is
      // written from an empty text.
      const TSAP10_OpeningType *type = o->SAP10_OpeningType();
      const bool roofWindow = type && type->OpeningTypeCode() == otcRoofWindow;
      Open(u"SAP-Opening"_qs);
      Element(u"Name"_qs, ++FSapOpeningsCount);
      Element(u"Description"_qs, o->Description());
      Element(u"Type"_qs, type ? type->Name() : QString());
      Element(u"Location"_qs, e.SAP_Name);
      // The opening's face is stored relative to the building, so it is turned by the direction
      // the building faces before it is converted to the written code.
      int orientation = OrientationToXMLOrientation(RotateOrientation(o->FaceOfBuilding(), facing));
      // A roof window with no pitch lies flat and has no meaningful direction, so 9 replaces the
      // code worked out from its face.
      if (roofWindow && o->RooflightPitch() <= 0)
        orientation = 9;
      Element(u"Orientation"_qs, orientation);
      // Sizes are held in millimetres and written in metres: 1200 becomes 1.2. Dividing by 1000.0
      // keeps the fraction that an integer division would drop.
      Element(u"Width"_qs, o->getmmWindowWidth(true) / 1000.0, 2);
      Element(u"Height"_qs, o->getmmWindowHeight(true) / 1000.0, 2);
      if (roofWindow)
        Element(u"Pitch"_qs, o->RooflightPitch(), 0);
      // As entered, which the register's metres with two decimals round: the area, the size in
      // millimetres and the standard size chosen; and the overshading of the opening itself
      // (the register takes one for all windows).
      Element(u"QEL-Area"_qs, XmlGeneralNumber(o->Area()));
      Element(u"QEL-Width"_qs, o->mmWide());
      Element(u"QEL-Height"_qs, o->zmmHeigh());
      Element(u"QEL-Window-Size"_qs, o->WindowSize());
      Element(u"QEL-Overshading"_qs, o->Overshading());
      Close(u"SAP-Opening"_qs);
    }
  });
  Close(u"SAP-Openings"_qs);
}

// Writes the values that roofs, floors and walls have in common, and must be called while the
// element's own tag is still open. Optional values are written only when set, so their absence
// means empty or zero. The trailing underscore in the parameter keeps it from hiding the Element
// method.
void TXML_SAP10_Generation::WriteElementTail(const TElement &Element_) {
  if (!Element_.ElementHeatCapConstruction.isEmpty())
    Element(u"Element-Construction"_qs, Element_.ElementHeatCapConstruction);
  if (Element_.CostPer > 0)
    Element(u"QEL_Cost"_qs, Element_.CostPer, 2);
  if (Element_.getThermalResOfUnheatedSpace() > 0)
    Element(u"QEL_Effective_Thermal_Resistance"_qs, Element_.getThermalResOfUnheatedSpace(), 2);
  if (Element_.getPerimeter() > 0)
    Element(u"QEL_Perimeter"_qs, Element_.getPerimeter(), 2);
  if (!Element_.UvalueFileName.isEmpty())
    Element(u"QEL_UvalueFileName"_qs, Element_.UvalueFileName);
  // The area as entered, net or gross, to any number of decimals (the register's areas are
  // gross with two), the party wall construction and the U-value file's date, which the
  // register has no place for.
  Element(u"QEL_Area"_qs, XmlGeneralNumber(Element_.getUserEnteredArea()));
  Element(u"QEL_AreaIsGross"_qs, XmlYesNo(Element_.ElementAreasAreGross));
  // The construction is written only for a party wall, so a type number remaining on an element of
  // another kind does not reach the document.
  if (Element_.ElementType == id_PartyWall && Element_.PartyWallTypeID > 0)
    Element(u"QEL_PartyWallType"_qs, int(Element_.PartyWallTypeID));
  if (Element_.zDateStamp != 0)
    Element(u"QEL_UvalueFileDate"_qs, int(Element_.zDateStamp));
}

void TXML_SAP10_Generation::WriteRoofs() {
  bool any = false;
  // A first walk looks for any roof, because the section is left out entirely when there is none.
  // WriteWalls, by contrast, opens its section regardless.
  ForEachElement(D(), [&](const TElement &e) { any = any || IsRoof(e.ElementType); });
  if (!any)
    return;
  Open(u"SAP-Roofs"_qs);
  ForEachElement(D(), [&](const TElement &e) {
    if (!IsRoof(e.ElementType))
      return;
    // Internal ceilings are kept in the same list but under the system's own tag, which sets them
    // apart from the national roof records.
    const QString tag =
        e.ElementType == id_InternalCeiling ? u"QEL-SAP-Roof-Internal-Ceiling"_qs : u"SAP-Roof"_qs;
    Open(tag);
    if (!IsBlank(e.Description))
      Element(u"Description"_qs, e.Description);
    Element(u"Name"_qs, e.SAP_Name);
    // The number of the element type is written as it is, because Roof-Type below reduces all the
    // roofs to 4 for a party ceiling and 2 for the rest. Renumbering the enumeration would change
    // the meaning of documents already stored.
    Element(u"QEL-Roof-Type"_qs, int(e.ElementType));
    Element(u"Roof-Type"_qs, e.ElementType == id_PartyCeiling ? 4 : 2);
    Element(u"Total-Roof-Area"_qs, e.getGrossArea(), 2);
    Element(u"U-Value"_qs, e.getUvalue(), 2);
    Element(u"Kappa-Value"_qs, e.HeatCap, 2);
    WriteElementTail(e);
    Close(tag);
  });
  Close(u"SAP-Roofs"_qs);
}

// Works in two passes: first ground, basement and exposed floors, whose whole gross area loses
// heat, then party and internal floors, which take their heat loss from exposed floors on the same
// storey. All the records of the first pass therefore precede those of the second.
void TXML_SAP10_Generation::WriteFloorDimensions() {
  const TSAP_Data &s = DS();
  Open(u"SAP-Floor-Dimensions"_qs);
  ForEachElement(D(), [&](const TElement &e) {
    const ElementTypes t = e.ElementType;
    if (t != id_GroundFloor && t != id_BasementFloorV98SAP && t != id_ExposedFloor)
      return;
    const QString tag =
        t == id_ExposedFloor ? u"QEL-EXPOSED-SAP-Floor-Dimension"_qs : u"SAP-Floor-Dimension"_qs;
    // Basement and exposed floors take the heights at indexes 1 and 4. A ground floor may belong
    // to index 2 or 3, and its area decides: with 50 at index 2, a floor of 50 takes that height,
    // while one of 20 takes the height at index 3. If index 3 has no height, index 2 is used
    // whatever the area.
    double height = 0;
    if (t == id_BasementFloorV98SAP)
      height = StoreyHeight(1);
    else if (t == id_ExposedFloor)
      height = StoreyHeight(4);
    else if (SameArea(e.getGrossArea(), s.zFloorAreaV98[2]) || StoreyHeight(3) == 0)
      height = StoreyHeight(2);
    else
      height = StoreyHeight(3);
    // An exposed floor's record is the system's own: it keeps the storey the floor is on.
    const int storey = t == id_GroundFloor           ? 0
                       : t == id_BasementFloorV98SAP ? -1
                       : e.RelativeStorey >= 0       ? int(e.RelativeStorey)
                                                     : 1;
    Open(tag);
    Element(u"Storey"_qs, storey);
    if (!IsBlank(e.Description))
      Element(u"Description"_qs, e.Description);
    Element(u"QEL-Floor-Type"_qs, int(t));
    Element(u"Floor-Type"_qs, t == id_ExposedFloor ? 3 : t == id_BasementFloorV98SAP ? 1 : 2);
    Element(u"Total-Floor-Area"_qs, e.getGrossArea(), 2);
    Element(u"Storey-Height"_qs, height, 2);
    // The same gross area serves as floor area and heat loss area, since the floors of this pass
    // lose heat over their full extent.
    Element(u"Heat-Loss-Area"_qs, e.getGrossArea(), 2);
    Element(u"U-Value"_qs, e.getUvalue(), 2);
    Element(u"Kappa-Value"_qs, e.HeatCap, 2);
    WriteElementTail(e);
    Close(tag);
  });

  ForEachElement(D(), [&](const TElement &e) {
    const ElementTypes t = e.ElementType;
    if (t != id_PartyFloor && t != id_InternalFloor)
      return;
    const bool party = t == id_PartyFloor;
    // Converts the floor's relative storey into an index for StoreyHeight: 0 gives 2, 1 gives 5, 2
    // gives 6, 3 gives 7 and 4 gives 8, the last being the extra storey. Storey 1 has no case of
    // its own and relies on the starting value, as does any storey not listed.
    int heightStorey = 5;
    switch (e.RelativeStorey) {
    case 0:
      heightStorey = 2;
      break;
    case 2:
      heightStorey = 6;
      break;
    case 3:
      heightStorey = 7;
      break;
    case 4:
      heightStorey = 8;
      break;
    default:
      break;
    }
    // The exposed floors of the same storey give the record its heat loss.
    double area = 0;
    // Collects area times U-value, so that dividing by the total area gives a weighted mean.
    // Exposed floors of 10 at 0.2 and 30 at 0.4 sum to 2 + 12 = 14 over 40, which is written as
    // 0.35.
    double ua = 0;
    ForEachElement(D(), [&](const TElement &x) {
      if (x.ElementType == id_ExposedFloor && x.RelativeStorey == e.RelativeStorey) {
        area += x.getGrossArea();
        ua += x.getGrossArea() * x.getUvalue();
      }
    });
    Open(u"SAP-Floor-Dimension"_qs);
    Element(u"Storey"_qs, int(e.RelativeStorey));
    Element(u"Description"_qs, e.Description);
    Element(u"Floor-Type"_qs, party ? u"4"_qs : u"3"_qs);
    Element(u"QEL-Floor-Type"_qs, party ? 15 : 18);
    Element(u"Total-Floor-Area"_qs, e.getGrossArea(), 2);
    Element(u"Storey-Height"_qs, StoreyHeight(heightStorey), 2);
    Element(u"Heat-Loss-Area"_qs, area, 2);
    Element(u"U-Value"_qs, Over(ua, area), 2);
    Element(u"Kappa-Value"_qs, e.HeatCap, 2);
    WriteElementTail(e);
    // Only an internal floor has a heat capacity seen from the storey below; a party floor record
    // goes without it.
    if (!party)
      Element(u"Kappa-Value-From-Below"_qs, e.HeatCapBelow, 2);
    Close(u"SAP-Floor-Dimension"_qs);
  });
  Close(u"SAP-Floor-Dimensions"_qs);
}

// Writes code 5 followed by the single bridges when their details are known, and otherwise code 1
// alone, so bridges still stored in a dwelling without known details are not written.
void TXML_SAP10_Generation::WriteThermalBridges() {
  const bool known = D10().KnownThermalBridgeDetails();
  Open(u"SAP-Thermal-Bridges"_qs);
  Element(u"Thermal-Bridge-Code"_qs, known ? 5 : 1);
  if (known) {
    const int count = D().getNumberOfThermalBridges();
    // Bridges are numbered from 1 up to and including the count. The receiving variables are
    // declared inside the loop, so each bridge starts from empty values rather than those of the
    // one before.
    for (int n = 1; n <= count; ++n) {
      QString id, description;
      double psi = 0, length = 0;
      int junctionType = 0, xmlSource = 0, source = 0;
      D().getNthThermalBridge(n, id, psi, length, description, junctionType, xmlSource, source);
      // A bridge without a junction or with no positive length adds no heat loss that can be
      // stated, so it is left out.
      if (id.isEmpty() || length <= 0)
        continue;
      // The junction's table line is split at the caret and its field 2 becomes the bridge type.
      // If no line is found the bridge is still written, with an empty type, so its length and psi
      // value are kept.
      const QString line = FindJunctionLine(id);
      // The stored source and the written code are numbered differently: 0 becomes 2, 1 becomes 3
      // and 2 becomes 1. Any other source keeps the starting value 4.
      int sourceCode = 4;
      switch (source) {
      case 0:
        sourceCode = 2;
        break;
      case 1:
        sourceCode = 3;
        break;
      case 2:
        sourceCode = 1;
        break;
      default:
        break;
      }
      Open(u"SAP-Thermal-Bridge"_qs);
      Element(u"Thermal-Bridge-Type"_qs, line.isEmpty() ? QString() : GetField(line, u'^', 2));
      Element(u"QEL-JunctionType"_qs, junctionType);
      Element(u"Length"_qs, length, 2);
      // Psi values are small, so they get four decimals: 0.0425 would shrink to 0.04 with the two
      // used for lengths.
      Element(u"Psi-Value"_qs, psi, 4);
      Element(u"Psi-Value-Source"_qs, sourceCode);
      Close(u"SAP-Thermal-Bridge"_qs);
    }
  }
  Close(u"SAP-Thermal-Bridges"_qs);
}

// Writes every wall, party and internal ones included, in collection order. The name written here
// is what an opening's Location refers to.
void TXML_SAP10_Generation::WriteWalls() {
  Open(u"SAP-Walls"_qs);
  ForEachElement(D(), [&](const TElement &e) {
    if (!IsWall(e.ElementType))
      return;
    Open(u"SAP-Wall"_qs);
    Element(u"Name"_qs, e.SAP_Name);
    if (!IsBlank(e.Description))
      Element(u"Description"_qs, e.Description);
    Element(u"QEL-Wall-Type"_qs, int(e.ElementType));
    Element(u"Wall-Type"_qs, WallTypeCode(e.ElementType));
    Element(u"Total-Wall-Area"_qs, e.getGrossArea(), 2);
    Element(u"U-Value"_qs, e.getUvalue(), 2);
    BoolElement(u"Is-Curtain-Walling"_qs, e.CurtainWall);
    Element(u"Kappa-Value"_qs, e.HeatCap, 2);
    WriteElementTail(e);
    Close(u"SAP-Wall"_qs);
  });
  Close(u"SAP-Walls"_qs);
}

// Writes the dwelling's list of opening types, to which the openings refer by name. Which elements
// a type gets depends on its code, its data source and its glazing, so the three are worked out
// first.
void TXML_SAP10_Generation::WriteOpeningTypes() {
  Open(u"SAP-Opening-Types"_qs);
  for (const auto &type : D10().SAP10_OpeningTypes()) {
    // A type may have no glazing object; it is then written as not applicable and treated as
    // filled with air.
    const TSAP10_GlazingTypeObject *glazing = type->SAP10_GlazingTypeObject();
    const TSAP10_GlazingType glazingType =
        glazing ? glazing->SAP10_GlazingType() : sgtNotApplicable;
    const TSAP10_OpeningTypeCode code = type->OpeningTypeCode();
    const bool glazed = code == otcWindow || code == otcRoofWindow || code == otcRoofLight;
    const bool sapTable = type->DataSource() == odscSaptable;

    Open(u"SAP-Opening-Type"_qs);
    Element(u"Name"_qs, type->Name());
    if (!type->Description().isEmpty())
      Element(u"Description"_qs, type->Description());
    Element(u"Data-Source"_qs, int(type->DataSource()));
    Element(u"Type"_qs, int(code));
    Element(u"Glazing-Type"_qs, int(glazingType));
    // The argon flag is written in every case, and the krypton flag only for krypton, where argon
    // is then explicitly false. Air and any other fill give argon false alone.
    switch (glazing ? glazing->GlazingFill() : gfAir) {
    case gfArgon:
      Element(u"IsArgonFilled"_qs, u"true"_qs);
      break;
    case gfKrypton:
      Element(u"IsKryptonFilled"_qs, u"true"_qs);
      Element(u"IsArgonFilled"_qs, u"false"_qs);
      break;
    default:
      Element(u"IsArgonFilled"_qs, u"false"_qs);
    }
    // The comparison relies on the order of the enumeration: glazing types after sgtSingle are
    // taken to have a gap. A value added before or after it must respect that.
    if (sapTable && glazingType > sgtSingle)
      Element(u"Glazing-Gap"_qs, int(type->GlazingGapType()));
    if (sapTable && glazed)
      Element(u"Frame-Type"_qs, int(type->FrameType()));
    // Transmittance and frame factor are written only for windows, roof windows and roof lights;
    // other types go straight on to the U-value.
    if (glazed) {
      Element(u"Solar-Transmittance"_qs, type->getTransmittanceFactors(id_SolarTransmittanceType),
              2);
      Element(u"Frame-Factor"_qs, type->getFrameFactor(id_SolarTransmittanceType), 2);
    }
    Element(u"U-Value"_qs, type->UValue(), 2);
    // The register has the frame factor in use only, and the gap only where it counts: the
    // dialog's own choice of a frame factor and the gap as entered.
    Element(u"QEL-Use-User-Frame-Factor"_qs, XmlYesNo(type->UseUserdefinedFrameFactor()));
    Element(u"QEL-User-Frame-Factor"_qs, XmlGeneralNumber(type->UserdefinedFrameFactor()));
    Element(u"QEL-Glazing-Gap"_qs, int(type->GlazingGapType()));
    Close(u"SAP-Opening-Type"_qs);
  }
  Close(u"SAP-Opening-Types"_qs);
}

/*
 * Turns a glazing type, gas fill, frame and data source into the names, frame factors,
 * transmittances and U-values of SAP 10 openings. A TGlassElementSap10 holds area, size and
 * orientation and points to a TSAP10_OpeningType, which owns a TSAP10_GlazingTypeObject; requests
 * for a U-value or a name run down that chain, and an opening without a type answers 0 or an empty
 * string. Much of the code does arithmetic on enum values, so the order of the enumerators in the
 * header is part of the logic. The table of default U-values stands apart: it is searched by
 * combined glazing type, frame material and gap.
 */
#include "GlassElementSap10.h"

#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uSapModelSeams.h"

#include <cmath>

namespace {

// Position 0 to 4 of a double or triple type within its kind; -1 for other types.
int DoublePosition(TSAP10_GlazingType t) {
  // Works because the five double types are consecutive in the enum, uncoated first: sgtDouble is
  // 3 and sgtDouble_low_E_soft_0_1 is 6, so the latter has position 3.
  return (t >= sgtDouble && t <= sgtDouble_low_E_soft_0_05) ? t - sgtDouble : -1;
}
int TriplePosition(TSAP10_GlazingType t) {
  // The triple types repeat the coating order of the double ones, so a position stands for the
  // same coating in both kinds.
  return (t >= sgtTriple && t <= sgtTriple_low_E_soft_0_05) ? t - sgtTriple : -1;
}

bool IsDoubleType(TSAP10_GlazingType t) {
  return DoublePosition(t) >= 0;
}
bool IsTripleType(TSAP10_GlazingType t) {
  return TriplePosition(t) >= 0;
}

} // namespace

// ---- TSAP10_GlazingTypeObject ----

TSAP10_GlazingTypeObject::TSAP10_GlazingTypeObject(TSAP10_GlazingType aSAP_10_GlazingType,
                                                   TGlazingFill aGlazingFill)
    : FSAP10_GlazingType(aSAP_10_GlazingType), FGlazingFill(aGlazingFill) {}

// Copies both values directly, without the acceptance checks that the setters make.
void TSAP10_GlazingTypeObject::Assign(const TSAP10_GlazingTypeObject &aSAP_10_GlazingTypeObject) {
  FSAP10_GlazingType = aSAP_10_GlazingTypeObject.FSAP10_GlazingType;
  FGlazingFill = aSAP_10_GlazingTypeObject.FGlazingFill;
}

// Restores the state of a default-constructed object; the fill goes back to air together with the
// type.
void TSAP10_GlazingTypeObject::Clear() {
  FSAP10_GlazingType = sgtNotApplicable;
  FGlazingFill = gfAir;
}

// Joins kind, fill and coating, each of which may be empty. sgtInvalid matches no case and has no
// position, so its name is an empty string.
QString TSAP10_GlazingTypeObject::FullName() const {
  QString kind;
  switch (FSAP10_GlazingType) {
  case sgtNotApplicable:
    kind = "Not applicable (non-glazed door)";
    break;
  case sgtSingle:
    kind = "Single";
    break;
  case sgtSecondary_glazing:
    kind = "Secondary glazing";
    break;
  default:
    if (IsDoubleType(FSAP10_GlazingType))
      kind = "Double-glazed";
    else if (IsTripleType(FSAP10_GlazingType))
      kind = "Triple-glazed";
    break;
  }

  QString fill;
  // A fill still stored beside a single, secondary or non-glazed type has no meaning there and
  // stays out of the name.
  if (IsDoubleType(FSAP10_GlazingType) || IsTripleType(FSAP10_GlazingType)) {
    switch (FGlazingFill) {
    case gfAir:
      fill = ", air filled";
      break;
    case gfArgon:
      fill = ", argon filled";
      break;
    case gfKrypton:
      fill = ", krypton filled";
      break;
    }
  }

  QString coating;
  // One switch serves both kinds, since double and triple positions mean the same coatings.
  // Position 0 (uncoated) and -1 (neither kind) both reach the default case and add nothing.
  int position = DoublePosition(FSAP10_GlazingType);
  if (position < 0)
    position = TriplePosition(FSAP10_GlazingType);
  switch (position) {
  case 1:
    coating = "(low-E En=0.2, hard coat)";
    break;
  case 2:
    coating = "(low-E En=0.15, hard coat)";
    break;
  case 3:
    coating = "(low-E En=0.1, soft coat)";
    break;
  case 4:
    coating = "(low-E En=0.05, soft coat)";
    break;
  default:
    break;
  }
  return Format("%s%s%s", kind, fill, coating);
}

// Adds the base of the kind, 5 per fill step and the coating position. A krypton-filled
// sgtDouble_low_E_soft_0_1 gives 2 + 10 + 3 = 15, which is sgtfDouble_Krypton_low_E_soft_0_1.
// SetSAP10_GlazingTypeFull does the reverse, so both must change together.
TSAP_10_GlazingTypeFull TSAP10_GlazingTypeObject::SAP10_GlazingTypeFull() const {
  // Single and secondary glazing have one combined value each, so their fill is dropped here.
  if (FSAP10_GlazingType == sgtSingle)
    return sgtfSingle;
  if (FSAP10_GlazingType == sgtSecondary_glazing)
    return sgtfSecondary_glazing;
  const int fillOffset = FGlazingFill == gfArgon ? 5 : FGlazingFill == gfKrypton ? 10 : 0;
  if (const int p = DoublePosition(FSAP10_GlazingType); p >= 0)
    return static_cast<TSAP_10_GlazingTypeFull>(sgtfDouble + fillOffset + p);
  if (const int p = TriplePosition(FSAP10_GlazingType); p >= 0)
    return static_cast<TSAP_10_GlazingTypeFull>(sgtfTriple + fillOffset + p);
  // Reached for sgtNotApplicable and also for sgtInvalid, so an invalid type comes back as
  // sgtNotApplicable after a round trip through the combined value.
  return sgtfNotApplicable;
}

// Sets type and fill together from one combined value. The parameter is an int, so the range can
// be tested before anything is cast to an enum.
void TSAP10_GlazingTypeObject::SetSAP10_GlazingTypeFull(int value) {
  if (value < 0 || value > sgtfSecondary_glazing)
    return;
  // The three values without a fill reset it to air, so that no argon or krypton is left over from
  // an earlier type.
  if (value == sgtfNotApplicable) {
    FSAP10_GlazingType = sgtNotApplicable;
    FGlazingFill = gfAir;
  } else if (value == sgtfSingle) {
    FSAP10_GlazingType = sgtSingle;
    FGlazingFill = gfAir;
  } else if (value == sgtfSecondary_glazing) {
    FSAP10_GlazingType = sgtSecondary_glazing;
    FGlazingFill = gfAir;
  } else {
    // 2..16 double, 17..31 triple; five types per fill, air then argon then krypton
    const bool triple = value >= sgtfTriple;
    // Value 25 is triple: the offset is 25 - 17 = 8, the fill 8 / 5 = 1 (argon) and the position 8
    // % 5 = 3, which makes sgtTriple_low_E_soft_0_1.
    const int offset = value - (triple ? sgtfTriple : sgtfDouble);
    FGlazingFill = static_cast<TGlazingFill>(offset / 5);
    FSAP10_GlazingType =
        static_cast<TSAP10_GlazingType>((triple ? sgtTriple : sgtDouble) + offset % 5);
  }
}

// ---- TSAP10_OpeningType ----

TSAP10_OpeningType::TSAP10_OpeningType()
    : FSAP10_GlazingTypeObject(
          std::make_unique<TSAP10_GlazingTypeObject>(sgtNotApplicable, gfAir)) {}

// Goes through the sources in order of precedence: a positive user-defined factor wins for every
// transmittance type, then the frame material gives 0.7 or 0.8, and finally the data source may
// replace that for the type requested.
double TSAP10_OpeningType::getFrameFactor(TransmittanceTypes TransmittanceTypeRequired) const {
  // A factor of zero or less counts as not entered, even with the flag on, and the calculation
  // goes on to the frame material.
  if (FUseUserdefinedFrameFactor && FUserdefinedFrameFactor > 0)
    return FUserdefinedFrameFactor;

  // Stays at -1 for ft_UndefinedWindowFrame and ft_Unknown, which have no case of their own below.
  double result = -1;
  switch (FFrameType) {
  case ft_Wood:
  case ft_PVCU:
    result = 0.7;
    break;
  case ft_MetalNoBreak:
  case ft_Metal4mmBreak:
  case ft_Metal8mmBreak:
  case ft_Metal12mmBreak:
  case ft_Metal20mmBreak:
  case ft_Metal32mmBreak:
    result = 0.8;
    break;
  default:
    break;
  }

  if (TransmittanceTypeRequired == id_SolarTransmittanceType) {
    // For solar, BRFC data give 1 whatever the frame is made of; for light, the same source gives
    // 0.7 further down.
    if (FDataSource == odscBrfcData)
      return 1;
    // The exact comparison is sound because -1 is assigned above and not computed. With
    // odscSaptable the -1 is passed on to the caller.
    if (result == -1 && FDataSource != odscSaptable)
      return 1;
  } else if (TransmittanceTypeRequired == id_LightTransmittanceType &&
             FDataSource == odscBrfcData) {
    return 0.7;
  }
  return result;
}

// Distinguishes hard from soft coats but not the emissivities within them: both hard coats on
// double glazing give 0.72 and both soft coats 0.63. Secondary glazing is treated like uncoated
// double glazing.
double DefaultSolarTransmittance(TSAP10_GlazingType Glazing) {
  switch (Glazing) {
  case sgtSingle:
    return 0.85;
  case sgtDouble:
  case sgtSecondary_glazing:
    return 0.76;
  case sgtDouble_low_Ehard_0_2:
  case sgtDouble_low_E_hard_0_15:
    return 0.72;
  case sgtDouble_low_E_soft_0_1:
  case sgtDouble_low_E_soft_0_05:
    return 0.63;
  case sgtTriple:
    return 0.68;
  case sgtTriple_low_E_hard_0_2:
  case sgtTriple_low_E_hard_0_15:
    return 0.64;
  case sgtTriple_low_E_soft_0_1:
  case sgtTriple_low_E_soft_0_05:
    return 0.57;
  default:
    return -1;
  }
}

// Gives the solar value for id_SolarTransmittanceType and the light value for any other request.
// The light value depends on the number of panes alone, so coatings and fill have no influence on
// it.
double
TSAP10_OpeningType::getTransmittanceFactors(TransmittanceTypes TransmittanceTypeRequired) const {
  const TSAP10_GlazingType t = FSAP10_GlazingTypeObject->SAP10_GlazingType();
  if (TransmittanceTypeRequired == id_SolarTransmittanceType) {
    // The flag for the user-defined frame factor also selects the stored solar transmittance. That
    // value is returned unchanged, including its initial 0.
    if (FUseUserdefinedFrameFactor)
      return FSolarTransmittance;
    // The -1 of a type without a transmittance becomes 0, so that callers can multiply by the
    // result without a negative factor.
    const double tau = DefaultSolarTransmittance(t);
    return tau < 0 ? 0 : tau;
  }
  if (t == sgtSingle)
    return 0.90;
  if (IsDoubleType(t) || t == sgtSecondary_glazing)
    return 0.80;
  if (IsTripleType(t))
    return 0.70;
  return 0;
}

QString TSAP10_OpeningType::FrameTypeName() const {
  // Indexed by the enum value, so the strings must keep the order of TSAP10_FrameType and their
  // number must match its SapEnumCount. A value beyond the count gives an empty string instead of
  // a read past the array.
  static const char *const names[] = {"n/a",
                                      "Wood",
                                      "PVC-u",
                                      "Metal, no thermalbreak",
                                      "Metal, 4mm thermal break",
                                      "Metal, 8mm thermal break",
                                      "Metal, 12mm thermal break",
                                      "Metal, 20mm thermal break",
                                      "Metal, 32mm thermal break",
                                      "Unknown"};
  return FFrameType < SapEnumCount<TSAP10_FrameType> ? QString(names[FFrameType]) : QString();
}

QString TSAP10_OpeningType::GlazingGapTypeName() const {
  // Follows the same indexing rule as FrameTypeName; a gap added to the enum needs its string here
  // at the same position.
  static const char *const names[] = {"n/a", "6mm", "12mm", "16mm or more"};
  return FGlazingGapType < SapEnumCount<TSAP10_GlazingGapType> ? QString(names[FGlazingGapType])
                                                               : QString();
}

QString TSAP10_OpeningType::OpeningTypeCodeName() const {
  static const char *const names[] = {
      "None",   "Solid door",  "Semi-glazed door", "Door to corridor",
      "Window", "Roof window", "Rooflight"};
  return FOpeningTypeCode < SapEnumCount<TSAP10_OpeningTypeCode> ? QString(names[FOpeningTypeCode])
                                                                 : QString();
}

// ---- TGlassElementSap10 ----

TGlassElementSap10::TGlassElementSap10() : FOvershading(2), FWindowSize(-1), FName("New") {}

// Takes no size code, so FWindowSize keeps its initial 0 here, unlike the -1 of a blank opening.
// The opening type is stored as a plain pointer and must outlive this object.
TGlassElementSap10::TGlassElementSap10(const QString &NewName,
                                       TSAP10_OpeningType *aSAP10_OpeningType, double NewArea,
                                       NewBuildingOrientations NewOrientation,
                                       const QString &NewDescription, double NewCostPer,
                                       int NewWindowWidth, int NewWindowHeight, int NewOvershading,
                                       int NewSortFall_id, double NewRooflightPitch)
    : FArea(NewArea), FCostPer(NewCostPer), FDescription(NewDescription),
      FFaceOfBuilding(NewOrientation), FOvershading(NewOvershading),
      FRooflightPitch(NewRooflightPitch), FSortFall_id(NewSortFall_id), FzmmHeigh(NewWindowHeight),
      FName(NewName), FSAP10_OpeningType(aSAP10_OpeningType), FmmWide(NewWindowWidth) {}

// FMarkedForDeletion is not copied either and starts as false, so the copy of a marked opening is
// unmarked.
TGlassElementSap10::TGlassElementSap10(const TGlassElementSap10 &a)
    : TGlassElementBase(), FArea(a.FArea), FCostPer(a.FCostPer), FFaceOfBuilding(a.FFaceOfBuilding),
      FOvershading(a.FOvershading), FRooflightPitch(a.FRooflightPitch),
      FSortFall_id(a.FSortFall_id), FWindowSize(a.FWindowSize), FzmmHeigh(a.FzmmHeigh),
      FSAP10_OpeningType(a.FSAP10_OpeningType), FmmWide(a.FmmWide) {}

// The effective value adds a resistance of 0.04 to that of the glazing: 2.0 becomes 1 / (0.5 +
// 0.04), about 1.85. The comparison of opening codes relies on the enum order, in which door to
// corridor, window, roof window and rooflight come after the semi-glazed door; the other doors
// keep their plain U-value.
double TGlassElementSap10::GetGlassUvalue(bool ReturnEffective) const {
  if (!FSAP10_OpeningType)
    return 0;
  const double u = FSAP10_OpeningType->UValue();
  // curtains or blinds; an opening without a U-value stays at 0 instead of 1 / 0.04
  if (ReturnEffective && u != 0 && FSAP10_OpeningType->OpeningTypeCode() > otcSemiGlazedDoor)
    return Over(1, Over(1, u) + 0.04);
  return u;
}

// Heat loss per degree in W/K: the U-value times the area.
double TGlassElementSap10::getGlassUA(bool ReturnEffective) const {
  return GetGlassUvalue(ReturnEffective) * FArea;
}

// Scales the U-value by the solar frame factor. With no user-defined factor, 2.0 in a wood frame
// gives 2.0 * 0.7 = 1.4, while BRFC data leave it at 2.0.
double TGlassElementSap10::getGlassFactoredUvalue(bool ReturnEffective) const {
  // GetGlassUvalue copes with a missing opening type by itself, but the call to getFrameFactor
  // below would dereference the null pointer.
  if (!FSAP10_OpeningType)
    return 0;
  return GetGlassUvalue(ReturnEffective) *
         FSAP10_OpeningType->getFrameFactor(id_SolarTransmittanceType);
}

double TGlassElementSap10::getGlassFactoredUA(bool ReturnEffective) const {
  return getGlassFactoredUvalue(ReturnEffective) * FArea;
}

// Works as a pair with getmmWindowWidth: an opening with no stored size is presented as one metre
// high, with a width that makes up its area. An opening of 1.5 m2 becomes 1000 mm high and 1500 mm
// wide. No square root is taken, despite the parameter name.
int TGlassElementSap10::getmmWindowHeight(bool ReturnSqrRootOfAreaIfZero) const {
  if (FzmmHeigh == 0 && ReturnSqrRootOfAreaIfZero && FArea >= 0)
    return 1000;
  return FzmmHeigh;
}

// At a height of 1000 mm, each square metre of area is 1000 mm of width. A stored width other than
// 0 takes precedence, and an area of 0 leaves the width at 0.
int TGlassElementSap10::getmmWindowWidth(bool ReturnSqrRootOfAreaIfZero) const {
  if (FmmWide == 0 && ReturnSqrRootOfAreaIfZero && FArea > 0) {
    // Fractions of a millimetre are cut off, not rounded: 1.2345 m2 gives 1234 mm. The limit has
    // to be tested on the double, because converting a value outside the int range is undefined.
    const double mm = std::trunc(FArea * 1000);
    // an area too large for the field keeps the stored width rather than overflowing
    if (mm > 2147483647.0)
      return FmmWide;
    return static_cast<int>(mm);
  }
  return FmmWide;
}

// Builds the name from the glazing type and, if wanted, the orientation; the opening's own FName
// plays no part. Without an opening type, or with code otcNone, the result is empty and has no
// dash either.
QString TGlassElementSap10::getzGlassElementName(bool AddDash, bool AddOrientation) const {
  if (!FSAP10_OpeningType || FSAP10_OpeningType->OpeningTypeCode() == otcNone)
    return QString();
  QString orientation;
  const auto &nameOf = OlderSapSeams().OrientationName;
  if (AddOrientation && nameOf) { // no orientation names registered: the name goes without
    // FFaceOfBuilding is relative to the building, so it is turned by the direction the dwelling
    // faces before it is named. With no current dwelling, the undefined orientation goes into the
    // rotation instead.
    const TSAP_10_Dwelling *dwelling = CurrentSAP10Dwelling();
    const int facing = dwelling ? dwelling->BuildingFaces() : id_UndefinedOrientation;
    const int compass = RotateOrientation(FFaceOfBuilding, facing);
    orientation = Format(" (%s)", nameOf(compass));
  }
  return Format("%s%s%s", AddDash ? QString(" - ") : QString(),
                FSAP10_OpeningType->SAP10_GlazingTypeObject()->FullName(), orientation);
}

// ---- TSAP10_DefaultUvalueObject / TSAP10_GetDefaultUvalue ----

TSAP10_DefaultUvalueObject::TSAP10_DefaultUvalueObject(TSAP_10_GlazingTypeFull type,
                                                       double woodOrPVC6mm, double woodOrPVC12mm,
                                                       double woodOrPVC16mmOrMore, double metal6mm,
                                                       double metal12mm, double metal16mmOrMore)
    : FSAP_10_GlazingTypeFull(type), FWoodOrPVC6mm(woodOrPVC6mm), FWoodOrPVC12mm(woodOrPVC12mm),
      FWoodOrPVC16mmOrMore(woodOrPVC16mmOrMore), FMetal6mm(metal6mm), FMetal12mm(metal12mm),
      FMetal16mmOrMore(metal16mmOrMore) {}

// Copies the static rows into FItems, one object per combined glazing type. The table is complete
// after construction, and GetDefaultUvalue just reads it.
TSAP10_GetDefaultUvalue::TSAP10_GetDefaultUvalue() {
  struct Row {
    TSAP_10_GlazingTypeFull type;
    double w6, w12, w16, m6, m12, m16;
  };
  // The columns are wood or PVC at 6, 12 and 16 mm, then metal at the same gaps. Krypton rows have
  // figures for the 6 mm gap alone and secondary glazing for wood or PVC alone; the zeros in the
  // other columns reach the caller just like the 0 for a missing row.
  static const Row rows[] = {
      {sgtfNotApplicable, 0, 0, 0, 0, 0, 0},
      {sgtfSingle, 4.8, 4.8, 4.8, 5.7, 5.7, 5.7},
      {sgtfDouble, 3.1, 2.8, 2.7, 3.7, 3.4, 3.3},
      {sgtfDouble_low_Ehard_0_2, 2.7, 2.2, 2.1, 3.3, 2.8, 2.6},
      {sgtfDouble_low_E_hard_0_15, 2.7, 2.2, 2.0, 3.3, 2.7, 2.5},
      {sgtfDouble_low_E_soft_0_1, 2.6, 2.1, 1.9, 3.2, 2.6, 2.4},
      {sgtfDouble_low_E_soft_0_05, 2.6, 2.0, 1.8, 3.1, 2.5, 2.3},
      {sgtfDouble_Argon, 2.9, 2.7, 2.6, 3.5, 3.3, 3.2},
      {sgtfDouble_Argon_low_Ehard_0_2, 2.5, 2.1, 2.0, 3.0, 2.6, 2.5},
      {sgtfDouble_Argon_low_E_hard_0_15, 2.4, 2.0, 1.9, 3.0, 2.5, 2.4},
      {sgtfDouble_Argon_low_E_soft_0_1, 2.3, 1.9, 1.8, 2.9, 2.3, 2.2},
      {sgtfDouble_Argon_low_E_soft_0_05, 2.3, 1.8, 1.7, 2.8, 2.2, 2.1},
      {sgtfDouble_Krypton, 2.7, 0, 0, 3.3, 0, 0},
      {sgtfDouble_Krypton_low_Ehard_0_2, 2.1, 0, 0, 2.7, 0, 0},
      {sgtfDouble_Krypton_low_E_hard_0_15, 2.0, 0, 0, 2.6, 0, 0},
      {sgtfDouble_Krypton_low_E_soft_0_1, 1.9, 0, 0, 2.5, 0, 0},
      {sgtfDouble_Krypton_low_E_soft_0_05, 1.8, 0, 0, 2.3, 0, 0},
      {sgtfTriple, 2.4, 2.1, 2.0, 2.9, 2.6, 2.5},
      {sgtfTriple_low_E_hard_0_2, 2.1, 1.7, 1.6, 2.6, 2.1, 2.0},
      {sgtfTriple_low_E_hard_0_15, 2.1, 1.7, 1.6, 2.5, 2.1, 1.9},
      {sgtfTriple_low_E_soft_0_1, 2.0, 1.6, 1.5, 2.5, 2.0, 1.9},
      {sgtfTriple_low_E_soft_0_05, 1.9, 1.5, 1.4, 2.4, 1.9, 1.8},
      {sgtfTriple_Argon, 2.2, 2.0, 1.9, 2.7, 2.5, 2.4},
      {sgtfTriple_Argon_low_E_hard_0_2, 1.9, 1.6, 1.5, 2.3, 2.0, 1.9},
      {sgtfTriple_Argon_low_E_hard_0_15, 1.8, 1.5, 1.4, 2.3, 1.9, 1.8},
      {sgtfTriple_Argon_low_E_soft_0_1, 1.8, 1.5, 1.4, 2.2, 1.9, 1.8},
      {sgtfTriple_Argon_low_E_soft_0_05, 1.7, 1.4, 1.3, 2.1, 1.8, 1.6},
      {sgtfTriple_Krypton, 2.0, 0, 0, 2.6, 0, 0},
      {sgtfTriple_Krypton_low_E_hard_0_2, 1.6, 0, 0, 2.1, 0, 0},
      {sgtfTriple_Krypton_low_E_hard_0_15, 1.5, 0, 0, 2.0, 0, 0},
      {sgtfTriple_Krypton_low_E_soft_0_1, 1.5, 0, 0, 1.9, 0, 0},
      {sgtfTriple_Krypton_low_E_soft_0_05, 1.4, 0, 0, 1.8, 0, 0},
      {sgtfSecondary_glazing, 3.3, 3.0, 2.9, 0, 0, 0},
  };
  for (const Row &r : rows)
    FItems.push_back(std::make_unique<TSAP10_DefaultUvalueObject>(r.type, r.w6, r.w12, r.w16, r.m6,
                                                                  r.m12, r.m16));
}

// Searches the rows in order and answers from the first with the requested type. Argon-filled
// double glazing with the 0.1 soft coat, in a metal frame with a 12 mm gap, gives 2.3; in wood or
// PVC it gives 1.9.
double TSAP10_GetDefaultUvalue::GetDefaultUvalue(TSAP_10_GlazingTypeFull aSAP_10_GlazingTypeFull,
                                                 bool isMetalFrame,
                                                 TSAP10_GlazingGapType SelAirGap) const {
  for (const auto &row : FItems) {
    if (row->SAP_10_GlazingTypeFull() != aSAP_10_GlazingTypeFull)
      continue;
    switch (SelAirGap) {
    case ggt6mm:
      return isMetalFrame ? row->Metal6mm() : row->WoodOrPVC6mm();
    case ggt12mm:
      return isMetalFrame ? row->Metal12mm() : row->WoodOrPVC12mm();
    case ggt16mmOrMore:
      return isMetalFrame ? row->Metal16mmOrMore() : row->WoodOrPVC16mmOrMore();
    default:
      return 0;
    }
  }
  return 0;
}

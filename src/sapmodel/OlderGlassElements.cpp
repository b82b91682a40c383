/*
 * Names window, door and rooflight elements and derives from their stored fields the figures and
 * codes the SAP calculations and exports ask for. TGlassElementOld holds a compass orientation and
 * looks its solar flux up in a table chosen by country, glazing type and direction.
 * TGlassElementV98 holds a face relative to the building and turns it into a compass direction
 * with the owner's orientation. Shared helpers give both classes the same texts and notice
 * numbers. Much of the code relies on the numeric order of the enums, which index the name tables
 * and bound the ranges.
 */
#include "OlderGlassElements.h"

#include "OlderCalcHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uDelphiFormat.h"

namespace {

// Indexed by the glazing type's number, so the order is fixed and new types go at the end. The
// later emissivities (0.15 and 0.05) stand after the first triple-glazed block, which is why
// triple glazing covers two separate ranges.
const char16_t *const GlazingNames[] = {
    u"Undefined Glass Element",
    u"Single-glazed",
    u"Double-glazed, air-filled",
    u"Double-glazed, air-filled, low-E, En=0.2, hard coat",
    u"Double-glazed, air-filled, low-E, En=0.1, soft coat",
    u"Double-glazed, argon filled",
    u"Double-glazed, argon filled, low-E, En=0.2, hard coat",
    u"Double-glazed, argon filled, low-E, En=0.1, soft coat",
    u"Triple-glazed, air-filled",
    u"Triple-glazed, air-filled, low-E, En=0.2, hard coat",
    u"Triple-glazed, air-filled, low-E, En=0.1, soft coat",
    u"Triple-glazed, argon filled",
    u"Triple-glazed, argon filled, low-E, En=0.2, hard coat",
    u"Triple-glazed, argon filled, low-E, En=0.1, soft coat",
    u"Double-glazed, air-filled, low-E, En=0.15, hard coat",
    u"Double-glazed, air-filled, low-E, En=0.05, soft coat",
    u"Double-glazed, argon filled, low-E, En=0.15, hard coat",
    u"Double-glazed, argon filled, low-E, En=0.05, soft coat",
    u"Triple-glazed, air-filled, low-E, En=0.15, hard coat",
    u"Triple-glazed, air-filled, low-E, En=0.05, soft coat",
    u"Triple-glazed, argon filled, low-E, En=0.15, hard coat",
    u"Triple-glazed, argon filled, low-E, En=0.05, soft coat",
    u"Window with secondary glazing",
};

// Indexed by the opening kind's number, with the undefined kind first.
const char16_t *const KindNames[] = {
    u"Undefined opening type",  u"Window",           u"Solid door",
    u"Half glazed door",        u"Full glazed door", u"Rooflight at 70\u00B0 or less",
    u"Rooflight over 70\u00BA",
};

// Indexed by the orientation's number; both the first and the last entry read "n/a" because
// neither has a compass point to show.
const char16_t *const CompassNames[] = {
    u"n/a",       u"North", u"NorthEast", u"East",      u"SouthEast", u"South",
    u"SouthWest", u"West",  u"NorthWest", u"East/West", u"n/a",
};

template <std::size_t N> QString NameOf(const char16_t *const (&Names)[N], int n) {
  // The size comes from the array itself, so the check follows when a name is added. The sign is
  // tested before the cast, which would turn -1 into a huge index. A number outside the table
  // gives an empty name.
  return n >= 0 && std::size_t(n) < N ? QString::fromUtf16(Names[n]) : QString();
}

// The free text is used only for the "other" gap; for a standard gap it is ignored, even when
// filled in.
QString AirGapText(GlassSpaces Code, const QString &Other) {
  switch (Code) {
  case id_6mm:
    return QStringLiteral("6mm");
  case id_12mm:
    return QStringLiteral("12mm");
  case id_16mm:
    return QStringLiteral("16mm");
  case id_OtherGlassSpace:
    return Other;
  default:
    return QStringLiteral("n/a");
  }
}

int PropNotiNum(WindowRooflightDoorElements Kind, NewSAPWindowFrames Frame) {
  // Tested before the frame, so such a rooflight gives 12 whatever its frame. A rooflight over 70
  // degrees goes by its frame like a window.
  if (Kind == id_RLightDblUnder70)
    return 12;
  return IsMetalFrame(Frame) ? 10 : 11;
}

// ---- The SAP 2001 flux table [W/m2] ----

// Columns: N, NE/NW, E/W, SE/SW, S, horizontal.
enum TFluxColumn { fcN, fcNENW, fcEW, fcSESW, fcS, fcHorizontal };

// One row serves several glazing types that share the same fluxes. Values follow the order of
// TFluxColumn, so the two must change together.
struct TFluxRow {
  std::uint32_t Types; // bit t for glazing type t
  double Values[6];
};

// Builds the type mask at compile time: {2, 5} gives 4 + 32 = 36. Types must be 0 to 31 to fit.
constexpr std::uint32_t Bits(std::initializer_list<int> Types) {
  std::uint32_t bits = 0;
  for (int t : Types)
    bits |= 1u << t;
  return bits;
}

// Each table covers types 1 to 13 once. This one separates hard from soft coatings, while the
// other two give all coated double glazing one row and all triple glazing another.
constexpr TFluxRow UKFlux[] = {
    {Bits({1}), {13, 15, 22, 29, 32, 34}},     {Bits({2, 5}), {11, 13, 19, 26, 28, 30}},
    {Bits({3, 6}), {11, 13, 18, 25, 27, 28}},  {Bits({4, 7}), {9, 10, 15, 19, 22, 22}},
    {Bits({8, 11}), {10, 12, 17, 23, 25, 26}}, {Bits({9, 12}), {9, 11, 16, 21, 23, 24}},
    {Bits({10, 13}), {8, 10, 14, 18, 20, 21}},
};
constexpr TFluxRow SouthernIrelandFlux[] = {
    {Bits({1}), {10, 12, 20, 29, 34, 34}},
    {Bits({2, 5}), {8, 9, 16, 24, 28, 28}},
    {Bits({3, 4, 6, 7}), {7, 9, 14, 22, 25, 25}},
    {Bits({8, 9, 10, 11, 12, 13}), {7, 8, 13, 20, 24, 24}},
};
constexpr TFluxRow JerseyFlux[] = {
    {Bits({1}), {13, 19, 24, 32, 40, 41}},
    {Bits({2, 5}), {11, 16, 20, 28, 35, 35}},
    {Bits({3, 4, 6, 7}), {11, 15, 19, 25, 32, 32}},
    {Bits({8, 9, 10, 11, 12, 13}), {9, 13, 17, 23, 29, 29}},
};

template <std::size_t N> const TFluxRow *FluxRowOf(const TFluxRow (&Rows)[N], int Type) {
  // Returns the first row whose mask holds the type. The caller must keep Type within 0 to 31, as
  // a larger shift is undefined; getFlux does so with its range test.
  for (const TFluxRow &row : Rows)
    if (row.Types & (1u << Type))
      return &row;
  return nullptr;
}

// The column of a compass orientation; -1 for undefined.
int CompassColumn(int Orientation) {
  // Mirrored directions share a column, and the combined east/west orientation uses the same one
  // as east or west alone.
  switch (Orientation) {
  case id_N:
    return fcN;
  case id_NE:
  case id_NW:
    return fcNENW;
  case id_E:
  case id_W:
  case id_EW:
    return fcEW;
  case id_SE:
  case id_SW:
    return fcSESW;
  case id_S:
    return fcS;
  case id_Horizontal:
    return fcHorizontal;
  default:
    return -1;
  }
}

} // namespace

QString GlassElementTypeNewName(int GlassElementType) {
  return NameOf(GlazingNames, GlassElementType);
}

QString WindowRooflightDoorElementName(int Kind) {
  return NameOf(KindNames, Kind);
}

QString CompassOrientationName(int Orientation) {
  return NameOf(CompassNames, Orientation);
}

// ---- TGlassElementOld ----

TGlassElementOld::TGlassElementOld(GlassElementTypesNew NewElementType, double NewUvalue,
                                   double NewArea, double NewUvalueFactor,
                                   Orientations NewOrientation, NewSAPWindowFrames NewFrame,
                                   GlassSpaces NewAirGapCode, const QString &NewDescription,
                                   const QString &NewAirGapDescription, double NewCostPer,
                                   std::int32_t NewWindowSize, std::int32_t NewWindowWidth,
                                   std::int32_t NewWindowHeight, double NewGlassSolarAccessFactor,
                                   bool NewManuDeclaredGlassUvalue,
                                   WindowRooflightDoorElements NewWindowRooflightDoorElement)
    : NewGlassElementType(NewElementType),
      WindowRooflightDoorElement(NewWindowRooflightDoorElement), Orientation(NewOrientation),
      Frame(NewFrame), Description(NewDescription), Uvalue(NewUvalue), Area(NewArea),
      UvalueFactor(NewUvalueFactor), AirGapCode(NewAirGapCode),
      AirGapDescription(NewAirGapDescription), mmHeigh(NewWindowHeight), mmWide(NewWindowWidth),
      WindowSize(NewWindowSize), ManuDeclaredGlassUvalue(NewManuDeclaredGlassUvalue),
      GlassSolarAccessFactor(NewGlassSolarAccessFactor), CostPer(NewCostPer) {}

QString TGlassElementOld::getAirGapDescription() const {
  return AirGapText(AirGapCode, AirGapDescription);
}

QString TGlassElementOld::getGlassElementTypeName() const {
  return WindowRooflightDoorElementName(WindowRooflightDoorElement);
}

QString TGlassElementOld::getzGlassElementName(bool AddDash) const {
  // An undefined type gives no text at all, not even the dash, so the result can be appended to a
  // description without a test.
  if (NewGlassElementType == id_NewzUndefinedGlassElementType)
    return QString();
  return Format(u"%s%s"_qs, AddDash ? u" - "_qs : QString(),
                GlassElementTypeNewName(NewGlassElementType));
}

int TGlassElementOld::GetPropNotiNum() const {
  return PropNotiNum(WindowRooflightDoorElement, Frame);
}

// Combines a table value with a door factor. For a UK half glazed door with air-filled double
// glazing facing south, the row for types 2 and 5 gives 28, and the factor 0.5 makes it 14.
double TGlassElementOld::getFlux(const TOpeningOwner &Owner) const {
  double doorFactor = 1;
  if (WindowRooflightDoorElement == id_SolidDoor)
    doorFactor = 0;
  else if (WindowRooflightDoorElement == id_HalfGlazedDoor)
    doorFactor = 0.5;

  // Later types, such as those with emissivity 0.15 or secondary glazing, are in no flux row and
  // give 0. The test also protects the shift in FluxRowOf.
  if (NewGlassElementType < id_zSng || NewGlassElementType > id_TrpArgonLowESoftz)
    return 0;
  // Every country other than southern Ireland and Jersey uses the UK table.
  const TFluxRow *row = Owner.Country == id_SoutherIreland
                            ? FluxRowOf(SouthernIrelandFlux, NewGlassElementType)
                        : Owner.Country == id_Jersey ? FluxRowOf(JerseyFlux, NewGlassElementType)
                                                     : FluxRowOf(UKFlux, NewGlassElementType);
  if (!row)
    return 0;

  int column = CompassColumn(Orientation);
  // A rooflight at 70 degrees or less sees the sky unless it faces north.
  if (WindowRooflightDoorElement == id_RLightDblUnder70)
    column = Orientation == id_N ? fcN : fcHorizontal;
  // Checked after the rooflight rule, so a rooflight at 70 degrees or less with no orientation
  // still gets the horizontal value, while a window without one gives 0.
  if (column < 0)
    return 0;

  // Only single and plain double glazing (air or argon, no low-E coating) are scaled.
  const bool scaled = NewGlassElementType == id_zSng || NewGlassElementType == id_DblAir ||
                      NewGlassElementType == id_DblArgon;
  return row->Values[column] * (scaled ? doorFactor : 1.0);
}

// ---- TGlassElementV98 ----

TGlassElementV98::TGlassElementV98(
    GlassElementTypesNew NewElementType, double NewUvalue, double NewArea, double NewUvalueFactor,
    NewBuildingOrientations NewOrientation, NewSAPWindowFrames NewFrame, GlassSpaces NewAirGapCode,
    const QString &NewDescription, const QString &NewAirGapDescription, double NewCostPer,
    std::int32_t NewWindowSize, std::int32_t NewWindowWidth, std::int32_t NewWindowHeight,
    std::int32_t NewOvershading, SourcesOfGlassUvalue NewSourceOfGlassUvalue,
    WindowRooflightDoorElements NewWindowRooflightDoorElement, double NewBFRC_GWindow,
    std::int32_t NewmmOverhangDepth, std::int32_t NewmmOverhangWidth,
    std::int32_t NewOverheatingBlindsCurtainsAndShutters,
    double NewOverheatingFractionOfDaylightHoursClosed, std::int32_t NewSortFall_id,
    bool NewUseUserdefinedFrameFactor, double NewUserdefinedFrameFactor, double NewRooflightPitch)
    : NewGlassElementType(NewElementType),
      WindowRooflightDoorElement(NewWindowRooflightDoorElement), FaceOfBuilding(NewOrientation),
      Frame(NewFrame), Description(NewDescription), Uvalue(NewUvalue), Area(NewArea),
      UvalueFactor(NewUvalueFactor), AirGapCode(NewAirGapCode),
      AirGapDescription(NewAirGapDescription), zmmHeigh(NewWindowHeight), mmWide(NewWindowWidth),
      WindowSize(NewWindowSize), SourceOfGlassUvalue(NewSourceOfGlassUvalue),
      BFRC_GWindow(NewBFRC_GWindow), mmOverhangDepth(NewmmOverhangDepth),
      mmOverhangWidth(NewmmOverhangWidth),
      OverheatingBlindsCurtainsAndShutters(NewOverheatingBlindsCurtainsAndShutters),
      OverheatingFractionOfDaylightHoursClosed(NewOverheatingFractionOfDaylightHoursClosed),
      Overshading(NewOvershading), CostPer(NewCostPer), SortFall_id(NewSortFall_id),
      MarkedForDeletion(false), UseUserdefinedFrameFactor(NewUseUserdefinedFrameFactor),
      UserdefinedFrameFactor(NewUserdefinedFrameFactor), RooflightPitch(NewRooflightPitch) {}

double TGlassElementV98::GetGlassUvalue(bool ReturnEffective) const {
  const bool glazed = WindowRooflightDoorElement == id_Window ||
                      WindowRooflightDoorElement == id_RLightDblUnder70 ||
                      WindowRooflightDoorElement == id_RLightDblOver70;
  // Adds 0.04 to the thermal resistance 1/U and inverts again: a U-value of 2 becomes 1 / (0.5 +
  // 0.04), about 1.85. Doors keep their stored value even when the effective one is asked for.
  if (ReturnEffective && glazed)
    return Over(1, Over(1, Uvalue) + 0.04);
  return Uvalue;
}

QString TGlassElementV98::getAirGapDescription() const {
  return AirGapText(AirGapCode, AirGapDescription);
}

QString TGlassElementV98::getGlassElementTypeName() const {
  return WindowRooflightDoorElementName(WindowRooflightDoorElement);
}

QString TGlassElementV98::getzGlassElementName(bool AddDash, bool AddOrientation,
                                               const TOpeningOwner &Owner) const {
  // As in the older class, an undefined type drops the dash and the orientation too.
  if (NewGlassElementType == id_NewzUndefinedGlassElementType)
    return QString();
  // The orientation is worked out only when asked for. With both options the text reads like " -
  // Single-glazed (South)".
  return Format(
      u"%s%s%s"_qs, AddDash ? u" - "_qs : QString(), GlassElementTypeNewName(NewGlassElementType),
      AddOrientation ? Format(u" (%s)"_qs, getGlassElementCompasPointFaces(Owner)) : QString());
}

int TGlassElementV98::GetPropNotiNum() const {
  return PropNotiNum(WindowRooflightDoorElement, Frame);
}

double TGlassElementV98::getZeroPointNineValue() const {
  // A U-value from the BFRC source takes the factor 1.0; every other source takes 0.9.
  return SourceOfGlassUvalue == id_BFRC_SourceOfGlassUvalue ? 1.0 : 0.9;
}

Orientations TGlassElementV98::getCompassOrientation(Orientations BuildingFaces) const {
  // FaceOfBuilding is relative to the building, so the compass direction exists only together with
  // the way the building faces. Turning the building therefore changes the result without any
  // change to the element.
  return Orientations(RotateOrientation(FaceOfBuilding, BuildingFaces));
}

QString TGlassElementV98::getGlassElementCompasPointFaces(const TOpeningOwner &Owner) const {
  return CompassOrientationName(getCompassOrientation(Owner.BuildingFaces));
}

QString TGlassElementV98::getBoxNumber() const {
  switch (WindowRooflightDoorElement) {
  case id_SolidDoor:
  case id_HalfGlazedDoor:
  case id_FullGlazedDoor:
    return QStringLiteral("26");
  // Windows and both kinds of rooflight share this box with the undefined kind.
  default:
    return QStringLiteral("27");
  }
}

std::int32_t TGlassElementV98::getmmWindowWidth(bool ReturnSqrRootOfAreaIfZero) const {
  // Goes with the height of 1000 mm that getmmWindowHeight supplies, so that the two give back the
  // area: 1.5 m2 becomes 1500 mm by 1000 mm. It is not the side of a square. The cast drops any
  // fraction of a millimetre.
  if (mmWide == 0 && ReturnSqrRootOfAreaIfZero && Area > 0)
    return std::int32_t(Area * 1000);
  return mmWide;
}

std::int32_t TGlassElementV98::getmmWindowHeight(bool ReturnSqrRootOfAreaIfZero) const {
  // Also applies to an area of 0, where the width stays 0. This gives getOverhangDepthOverH a
  // height to divide by whenever the stored one is 0 and the area is not negative.
  if (zmmHeigh == 0 && ReturnSqrRootOfAreaIfZero && Area >= 0)
    return 1000;
  return zmmHeigh;
}

double TGlassElementV98::getOverhangDepthOverH() const {
  // Both lengths are in millimetres, so the ratio has no unit: a depth of 500 over a height of
  // 1000 gives 0.5.
  return Over(mmOverhangDepth, getmmWindowHeight(true));
}

QString TGlassElementV98::getOverhangTypeStr() const {
  // Depth decides whether there is an overhang; a width without a depth counts as none.
  if (mmOverhangDepth <= 0)
    return QStringLiteral("None");
  // Exactly twice counts as twice: 3000 over a window of 1500 gives 2, while 2900 gives about 1.93
  // and the lesser text.
  if (Over(mmOverhangWidth, getmmWindowWidth(true)) >= 2)
    return QStringLiteral("Overhang twice as wide as window");
  return QStringLiteral("Overhang width less than twice window");
}

int TGlassElementV98::getXMLFrameTypeCode() const {
  // Within the range the enum number is itself the code, so renumbering NewSAPWindowFrames would
  // change the exported value. Frames outside it become 1.
  return Frame >= id_Wood && Frame <= id_Metal32mmBreak ? int(Frame) : 1;
}

namespace {

bool IsTripleGlazing(int Type) {
  // Two ranges, because the low emissivity double-glazed types are numbered between the two
  // triple-glazed blocks.
  return (Type >= id_TrpAir && Type <= id_TrpArgonLowESoftz) ||
         (Type >= id_TrpAirLowEHardEn15 && Type <= id_TrpArgonLowESoftEn05z);
}

} // namespace

int TGlassElementV98::getXMLGlazingTypeCodez() const {
  // Comes first, so a solid door gives 1 even when a glazing type is stored with it.
  if (WindowRooflightDoorElement == id_UndefinedWindowRooflightDoorElement ||
      WindowRooflightDoorElement == id_SolidDoor)
    return 1;
  const int type = NewGlassElementType;
  // With a declared or BFRC U-value only the number of panes matters: coatings and emissivity are
  // left out. Soft-coated argon triple glazing gives 8 here but 11 or 12 by the table below.
  if (SourceOfGlassUvalue == id_ManufactureDeclaired_SourceOfGlassUvalue ||
      SourceOfGlassUvalue == id_BFRC_SourceOfGlassUvalue) {
    if (type == id_zSng)
      return 2;
    if (IsTripleGlazing(type))
      return 8;
    if (type == id_NewzUndefinedGlassElementType)
      return 1;
    // Takes all that is left, including secondary glazing, which has its own code 13 only in the
    // table below.
    return 3;
  }
  // Air and argon types share a code, since the gas is told separately by getIsArgonFilled. The
  // code does separate the coatings: for double glazing, emissivity 0.2 gives 4, 0.15 gives 5, 0.1
  // gives 6 and 0.05 gives 7.
  switch (type) {
  case id_zSng:
    return 2;
  case id_DblAir:
  case id_DblArgon:
    return 3;
  case id_DblAirLowEHard:
  case id_DblArgonLowEHard:
    return 4;
  case id_DblAirLowESoft:
  case id_DblArgonLowESoft:
    return 6;
  case id_TrpAir:
  case id_TrpArgon:
    return 8;
  case id_TrpAirLowEHard:
  case id_TrpArgonLowEHard:
    return 9;
  case id_TrpAirLowESoft:
  case id_TrpArgonLowESoftz:
    return 11;
  case id_DblAirLowEHardEn15:
  case id_DblArgonLowEHardEn15:
    return 5;
  case id_DblAirLowESoftEn05:
  case id_DblArgonLowESoftEn05:
    return 7;
  case id_TrpAirLowEHardEn15:
  case id_TrpArgonLowEHardEn15:
    return 10;
  case id_TrpAirLowESoftEn05:
  case id_TrpArgonLowESoftEn05z:
    return 12;
  case id_SecondaryGlazing:
    return 13;
  default:
    return 1;
  }
}

bool TGlassElementV98::getIsArgonFilled() const {
  // Same exclusion as in getXMLGlazingTypeCodez, so a solid door reports neither a glazing code
  // nor a gas. A new argon type must be added to the list below, as unlisted types count as not
  // argon-filled.
  if (WindowRooflightDoorElement == id_UndefinedWindowRooflightDoorElement ||
      WindowRooflightDoorElement == id_SolidDoor)
    return false;
  switch (NewGlassElementType) {
  case id_DblArgon:
  case id_DblArgonLowEHard:
  case id_DblArgonLowESoft:
  case id_TrpArgon:
  case id_TrpArgonLowEHard:
  case id_TrpArgonLowESoftz:
  case id_DblArgonLowEHardEn15:
  case id_DblArgonLowESoftEn05:
  case id_TrpArgonLowEHardEn15:
  case id_TrpArgonLowESoftEn05z:
    return true;
  default:
    return false;
  }
}

bool TGlassElementV98::IsChecklistKeyFeature() const {
  // Uses the stored U-value, not the effective one, and the limit itself does not qualify: 1.79
  // does, 1.8 does not.
  return GetGlassUvalue(false) < 1.8;
}

bool TGlassElementV98::IsChecklistKeyFeature99(std::int32_t SAPVersion, Countries Country) const {
  // This limit holds for every version but 992, and the country counts only at 992. A U-value of
  // 1.3 qualifies at 990 anywhere, but at 992 only in Wales.
  double limit = 1.5;
  if (SAPVersion == 992)
    limit = Country == id_Wales ? 1.4 : 1.2;
  return GetGlassUvalue(false) < limit;
}

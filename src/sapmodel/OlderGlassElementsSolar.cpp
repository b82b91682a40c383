// The solar side of the SAP 2005 and SAP 2009/2012 openings: transmittance, frame factor,
// solar access, overhang, blinds and summer factors, the seasonal SAP 2005 flux and the monthly
// SAP 2009/2012 flux and gains.

#include "OlderGlassElements.h"
#include "OlderProductTables.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uAppendixU2012.h"
#include "uDwellingInfoRules.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

bool IsRooflight(WindowRooflightDoorElements Kind) {
  // Both pitch kinds count here; the rules that depend on pitch test id_RLightDblUnder70 by
  // itself.
  return Kind == id_RLightDblUnder70 || Kind == id_RLightDblOver70;
}

bool IsManufacturerOrBFRC(SourcesOfGlassUvalue Source) {
  // Decides whether a declared g-value may replace the table value in getTransmittanceFactors. The
  // BFRC-only rules, such as the 1.0 in place of 0.9, test their source separately.
  return Source == id_ManufactureDeclaired_SourceOfGlassUvalue ||
         Source == id_BFRC_SourceOfGlassUvalue;
}

// Solid and half-glazed doors let no sun in.
double DoorFactor(WindowRooflightDoorElements Kind) {
  // The factor multiplies the flux, so a door's gains come out as 0 whatever its glazing type,
  // area or frame.
  return Kind == id_SolidDoor || Kind == id_HalfGlazedDoor ? 0 : 1;
}

// Columns of the orientation tables: N, NE/NW, E/W, SE/SW, S (and horizontal where a table has
// it).
enum TColumn { cN, cNENW, cEW, cSESW, cS, cHorizontal };

// The result is used directly as an array index, so the order of TColumn must match the columns of
// the tables here. North and an undefined orientation both end in the default, column N.
TColumn ColumnOf(Orientations Compass) {
  switch (Compass) {
  case id_NE:
  case id_NW:
    return cNENW;
  case id_E:
  case id_W:
  case id_EW:
    return cEW;
  case id_SE:
  case id_SW:
    return cSESW;
  case id_S:
    return cS;
  case id_Horizontal:
    return cHorizontal;
  default:
    return cN;
  }
}

// ---- SAP 2005 seasonal flux [W/m2] ----

constexpr double HeatingFlux2005[6] = {29, 34, 48, 64, 72, 75};
// The horizontal value is last and is reached only through cHorizontal. The monthly class below
// also reads this row when it is asked for neither heating nor cooling.
constexpr double SummerFlux2005[6] = {75, 89, 109, 112, 107, 187};

// The column of the SAP 2005 table: a rooflight at 70 degrees or less takes N when it faces
// north, else horizontal.
TColumn SeasonalColumn(WindowRooflightDoorElements Kind, Orientations Compass) {
  // A south-facing rooflight at 70 degrees or less takes the horizontal heating value, 75, where a
  // south window takes 72. A steeper rooflight is read like a window, by its compass column.
  if (Kind == id_RLightDblUnder70)
    return Compass == id_N ? cN : cHorizontal;
  return ColumnOf(Compass);
}

// ---- SAP 2009/2012 monthly climate ----

constexpr double UKRadiation2009[12] = {26, 54, 94, 150, 190, 201, 194, 164, 116, 68, 33, 21};
// Goes with UKRadiation2009: the flux formula needs the latitude and the radiation of the same
// climate, so change them together.
constexpr double UKLatitude2009 = 53.4;

// Regions 1 to 21 (region 0: latitude 0, no radiation).
constexpr double RegionLatitude[22] = {0,    51.5, 51.0, 50.8, 50.6, 51.5, 52.7, 53.4,
                                       54.8, 55.5, 54.5, 53.4, 52.3, 52.5, 55.8, 56.4,
                                       57.2, 57.5, 58.0, 59.0, 60.2, 54.7};
// [month 1..12][region 1..21]
constexpr double RegionRadiation[12][21] = {
    {29, 31, 33, 33, 31, 26, 23, 20, 21, 22, 26, 29, 26, 17, 17, 17, 15, 17, 16, 11, 23},
    {55, 57, 59, 60, 57, 53, 51, 48, 47, 50, 54, 56, 53, 45, 45, 43, 41, 38, 42, 32, 49},
    {99, 103, 105, 104, 100, 95, 93, 87, 85, 88, 94, 100, 98, 84, 81, 84, 82, 83, 81, 72, 89},
    {153, 163, 162, 166, 157, 147, 144, 138, 135, 139, 150,
     157, 152, 139, 133, 131, 134, 140, 144, 129, 139},
    {192, 204, 207, 200, 198, 188, 189, 188, 182, 181, 190,
     196, 195, 193, 185, 183, 184, 200, 202, 186, 190},
    {214, 225, 225, 218, 218, 204, 196, 192, 186, 188, 201,
     212, 209, 186, 187, 187, 181, 189, 199, 183, 188},
    {204, 213, 213, 208, 208, 194, 186, 187, 178, 183, 194,
     203, 198, 183, 177, 170, 163, 175, 178, 163, 175},
    {177, 186, 190, 186, 184, 168, 159, 156, 149, 154, 164,
     173, 172, 154, 146, 142, 140, 147, 141, 138, 152},
    {124, 129, 132, 133, 128, 117, 110, 110, 103, 106, 116,
     123, 117, 102, 99,  98,  97,  106, 102, 87,  107},
    {73, 78, 77, 75, 72, 68, 63, 59, 57, 61, 68, 75, 67, 54, 52, 51, 48, 49, 49, 43, 61},
    {39, 42, 43, 42, 40, 34, 30, 28, 28, 30, 33, 38, 33, 24, 24, 23, 21, 21, 19, 15, 29},
    {23, 24, 26, 27, 24, 21, 19, 17, 16, 18, 21, 23, 21, 13, 12, 12, 11, 10, 9, 6, 17},
};

// The standard cosine takes radians, while orientations are held in degrees.
double Radians(double Degrees) {
  return Degrees * std::numbers::pi / 180;
}

// A region outside 1 to 21 becomes 0, which keeps both regional tables within bounds: latitude 0
// is read from the first entry and RegionalRadiation answers 0.
int RegionOf(int LocationInCountry) {
  const int region = LocationIndexToSAPRegion(LocationInCountry);
  return region >= 1 && region <= 21 ? region : 0;
}

// The radiation table has no column for region 0, hence the test and the shift by one. Month must
// already be 1 to 12; the callers check it with CheckMonth.
double RegionalRadiation(int Region, int Month) {
  return Region == 0 ? 0 : RegionRadiation[Month - 1][Region - 1];
}

// These kinds use the postcode climate in SAP 2012. Any other kind keeps the UK climate there even
// if a postcode table is passed in.
bool IsEPCCompanion(V98SAPTypes Kind) {
  return Kind == HeatDemand_V98_SAPTypes || Kind == EPCCostEmmAndPrimEnergy_V98_SAPType ||
         Kind == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType;
}

// The month becomes an index into twelve-element arrays with no further check, so this has to run
// before any lookup.
void CheckMonth(int Month) {
  if (Month < 1 || Month > 12)
    throw std::out_of_range("Range check error");
}

} // namespace

double TGlassElementV98::getTransmittanceFactors(int TransmittanceTypeRequired) const {
  const int type = NewGlassElementType;
  if (TransmittanceTypeRequired == id_SolarTransmittanceType) {
    // A g-value of 0 counts as not declared, and the glazing table below is used instead.
    if (IsManufacturerOrBFRC(SourceOfGlassUvalue) && BFRC_GWindow > 0)
      return BFRC_GWindow;
    switch (type) {
    case id_zSng:
      return 0.85;
    case id_DblAir:
    case id_DblArgon:
    case id_SecondaryGlazing:
      return 0.76;
    case id_DblAirLowEHard:
    case id_DblArgonLowEHard:
    case id_DblAirLowEHardEn15:
    case id_DblArgonLowEHardEn15:
      return 0.72;
    case id_DblAirLowESoft:
    case id_DblArgonLowESoft:
    case id_DblAirLowESoftEn05:
    case id_DblArgonLowESoftEn05:
      return 0.63;
    case id_TrpAir:
    case id_TrpArgon:
      return 0.68;
    case id_TrpAirLowEHard:
    case id_TrpArgonLowEHard:
    case id_TrpAirLowEHardEn15:
    case id_TrpArgonLowEHardEn15:
      return 0.64;
    case id_TrpAirLowESoft:
    case id_TrpArgonLowESoftz:
    case id_TrpAirLowESoftEn05:
    case id_TrpArgonLowESoftEn05z:
      return 0.57;
    // A type without a table value transmits nothing, so its solar gains are 0.
    default:
      return 0;
    }
  }
  if (TransmittanceTypeRequired == id_LightTransmittanceType) {
    if (type == id_zSng)
      return 0.9;
    // These tests depend on the declaration order of the glazing enum, so a type inserted there
    // can change its answer. The triple ranges come before the wider id_DblAir to
    // id_SecondaryGlazing test, so a type that falls in both gets 0.7.
    if ((type >= id_TrpAir && type <= id_TrpArgonLowESoftz) ||
        (type >= id_TrpAirLowEHardEn15 && type <= id_TrpArgonLowESoftEn05z))
      return 0.7;
    if (type >= id_DblAir && type <= id_SecondaryGlazing)
      return 0.8;
    return 0;
  }
  return 0;
}

double TGlassElementV98::getFrameFactor(int TransmittanceTypeRequired, bool ParentIsCurtainWall,
                                        V98SAPTypes V98SAPType, bool isV990) const {
  // The assessor's own factor beats every rule below, including those for BFRC and curtain walls.
  // A value of 0 is treated as not entered.
  if (UseUserdefinedFrameFactor && UserdefinedFrameFactor > 0)
    return UserdefinedFrameFactor;
  const bool bfrc = SourceOfGlassUvalue == id_BFRC_SourceOfGlassUvalue;
  const bool light = TransmittanceTypeRequired == id_LightTransmittanceType;
  // The rules run in order and a later one overwrites an earlier one. A metal BFRC window in a SAP
  // 2005 curtain wall, asked for light, goes from 0.8 to 1.0 and ends at 0.7.
  double result = -1;
  if (Frame == id_Wood || Frame == id_PVCU)
    result = 0.7;
  else if (Frame >= id_MetalNoBreak && Frame <= id_Metal32mmBreak)
    result = 0.8;
  if (TransmittanceTypeRequired == id_SolarTransmittanceType && bfrc)
    result = 1.0;
  // In SAP 2009/2012 a curtain wall changes only the light factor; for solar the frame keeps its
  // own value. A TER calculation is never given the curtain wall value.
  if (ParentIsCurtainWall && V98SAPType != TargetTER_V98_SAPTypes && (!isV990 || light))
    result = 1.0;
  if (light && bfrc)
    result = 0.7;
  return result;
}

double TGlassElementV98::getGlassSolarAccessFactorV98(int GlassSolarAccessFactorType, bool isSAP981,
                                                      bool forDER, V98SAPTypes V98SAPType,
                                                      const TOpeningOwner &Owner) const {
  // The rules below change this local copy only, so the overshading the assessor entered stays as
  // it was for other calculations.
  int overshading = Overshading;
  // A DER may not claim very little overshading: code 3 drops to 2, which takes the solar factor
  // from 1.0 to 0.77.
  if (isSAP981 && forDER && overshading == 3 && !IsRooflight(WindowRooflightDoorElement))
    overshading = 2;
  // Scottish ratings below SAP 2012 take average overshading.
  if (V98SAPType == Ratings_V98SAPTypes && Owner.IsV99 && Owner.Country == id_Scotland &&
      Owner.SAPVersion < 992)
    overshading = 2;
  // Comes before the range check, so a rooflight gets 1.0 even when its overshading code is
  // outside the table.
  if (IsRooflight(WindowRooflightDoorElement))
    return 1.0;
  // Protects the four-element arrays below. It tests the adjusted code, so a rating that was set
  // to average above passes whatever was entered.
  if (overshading < 0 || overshading > 3)
    return -1;
  static constexpr double solar[4] = {0.3, 0.54, 0.77, 1.0};
  static constexpr double light[4] = {0.5, 0.67, 0.83, 1.0};
  static constexpr double summer[4] = {0.5, 0.7, 0.9, 1.0};
  switch (GlassSolarAccessFactorType) {
  case id_SolarAccessFactorTypes:
    return solar[overshading];
  case id_LightAccessFactorTypes:
    return light[overshading];
  case id_SolarAccessFactorForSummerType:
    return summer[overshading];
  default:
    return -1;
  }
}

double TGlassElementV98::getZoverhangs(const TOpeningOwner &Owner) const {
  // Rows at depth/height 0, 0.2 ... 1.2; columns N, NE/NW, E/W, SE/SW, S.
  static constexpr double wide[7][5] = {
      {1.00, 1.00, 1.00, 1.00, 1.00}, {0.92, 0.89, 0.88, 0.83, 0.77},
      {0.85, 0.80, 0.76, 0.67, 0.55}, {0.79, 0.72, 0.66, 0.54, 0.38},
      {0.73, 0.65, 0.58, 0.43, 0.32}, {0.69, 0.59, 0.51, 0.36, 0.30},
      {0.66, 0.55, 0.46, 0.31, 0.29},
  };
  // Used when the overhang is less than twice as wide as the window. It falls more slowly with
  // depth: at ratio 1.2 facing south it still gives 0.48, against 0.29 in the wide table.
  static constexpr double narrow[7][5] = {
      {1.00, 1.00, 1.00, 1.00, 1.00}, {0.94, 0.91, 0.89, 0.84, 0.79},
      {0.90, 0.85, 0.79, 0.72, 0.64}, {0.88, 0.81, 0.72, 0.62, 0.53},
      {0.86, 0.79, 0.66, 0.55, 0.50}, {0.85, 0.77, 0.61, 0.52, 0.49},
      {0.84, 0.76, 0.57, 0.50, 0.48},
  };
  if (mmOverhangDepth == 0)
    return 1.0; // no overhang: the first row, 1 in every column
  const double r = getOverhangDepthOverH();
  // Finds the last row whose ratio does not exceed r. For r = 0.5 the steps 0.2 and 0.4 pass and
  // 0.6 fails, giving rows 2 and 3. The small tolerance lets a ratio of 0.6 reach row 3 although
  // 0.2 * 3 is slightly above 0.6 in floating point.
  int lower = 0;
  while (lower < 6 && r >= 0.2 * (lower + 1) - 1e-12)
    ++lower;
  // Stays at 6 on the last row so that the index cannot run past the table.
  const int upper = lower < 6 ? lower + 1 : 6;

  // These tables have five columns and none for horizontal, so a horizontal opening is read as
  // north; without this the index would be one too far.
  TColumn column = ColumnOf(getCompassOrientation(Owner.BuildingFaces));
  if (column == cHorizontal)
    column = cN;
  // An opening with no stored width is taken as one metre high, so 1.5 m2 counts as 1500 mm wide
  // when the table is chosen.
  const auto &table = Over(mmOverhangWidth, getmmWindowWidth(true)) >= 2 ? wide : narrow;
  // From a ratio of 1.2 upwards the factor stays at the last row. Both rows would be the same
  // here, leaving no interval to interpolate over.
  if (lower == 6)
    return table[6][column];
  return Interpolate(table[lower][column], table[upper][column], 0.2 * lower, 0.2 * upper, r);
}

double TGlassElementV98::getZblinds() const {
  static constexpr double factors[11] = {1.0, 0.8,  0.9,  0.85, 0.6, 0.88,
                                         0.7, 0.24, 0.27, 0.85, 0.65};
  const int kind = OverheatingBlindsCurtainsAndShutters;
  // A code outside 0 to 10 counts as no shading, factor 1.0, and never indexes the array.
  const double z = kind >= 0 && kind <= 10 ? factors[kind] : 1.0;
  // The closed share may be a fraction or a percentage, split at 1. For blind code 4 (0.6), 0.5
  // gives 1 - 0.5 + 0.5 * 0.6 = 0.8, and 50 gives 0.3 + 0.5 = 0.8. Exactly 1 means closed all day,
  // not one per cent.
  const double f = OverheatingFractionOfDaylightHoursClosed;
  // With no share entered, the blind factor applies in full, as if closed throughout daylight.
  if (f <= 0)
    return z;
  if (f <= 1)
    return 1 - f + f * z;
  return z * f / 100 + (1 - f / 100); // a percentage
}

double TGlassElementV98::getZsummer(bool isSAP981, bool forDER, V98SAPTypes V98SAPType,
                                    const TOpeningOwner &Owner) const {
  const double blinds = getZblinds();
  // Overhang and overshading losses add up: 0.9 and 0.9 leave 0.8 before blinds.
  const double z = (getZoverhangs(Owner) +
                    getGlassSolarAccessFactorV98(id_SolarAccessFactorForSummerType, isSAP981,
                                                 forDER, V98SAPType, Owner) -
                    1) *
                   blinds;
  // Keeps a tenth of the blind factor when overhang and overshading together block nearly
  // everything. With 0.55, 0.5 and blinds at 0.8 the sum gives 0.04, so 0.08 is returned.
  return std::max(z, 0.1 * blinds);
}

double
TGlassElementV98::getGSummerSolar(bool isSAP981, bool isSAP990, bool IsCurtainWall,
                                  V98SAPTypes V98SAPType, int Month, int LocationInCountry,
                                  Orientations BuildingFaces, std::int32_t SAPVersion,
                                  const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                                  const TOpeningOwner &Owner) const {
  // The DER flag is worked out from the calculation kind here, so the caller cannot pass one that
  // disagrees with it.
  const bool forDER = V98SAPType == ActualDER_V98SAPTypes;
  const double transmittance = getTransmittanceFactors(id_SolarTransmittanceType);
  // Keep this product in step with GetGSummerSolarMonthsV99, which gives the same result for three
  // months at once.
  if (isSAP990)
    return Area * (SourceOfGlassUvalue == id_BFRC_SourceOfGlassUvalue ? 1.0 : 0.9) *
           getFluxV99(id_CoolingFluxSeason, Month, LocationInCountry, BuildingFaces, SAPVersion,
                      V98SAPType, ATable171PostcodeRegion2012, Owner) *
           transmittance *
           getFrameFactor(id_SolarTransmittanceType, IsCurtainWall, V98SAPType, true) *
           getZsummer(isSAP981, forDER, V98SAPType, Owner);
  // SAP 2005 has one summer flux for the whole season, so the month, the location and the postcode
  // table play no part in this branch.
  return Area * 0.9 * GetFlux(id_SummerFluxSeason, Owner) * transmittance *
         getFrameFactor(id_SolarTransmittanceType, IsCurtainWall, V98SAPType, false) *
         getZsummer(isSAP981, forDER, V98SAPType, Owner);
}

double TGlassElementV98::GetFlux(int SeasonToReturn, const TOpeningOwner &Owner) const {
  // The face is turned by the owner's front orientation; the seasonal path has no separate
  // BuildingFaces argument.
  const TColumn column =
      SeasonalColumn(WindowRooflightDoorElement, getCompassOrientation(Owner.BuildingFaces));
  // Any season other than heating reads the summer row.
  const double *table = SeasonToReturn == id_HeatingFluxSeason ? HeatingFlux2005 : SummerFlux2005;
  return table[column] * DoorFactor(WindowRooflightDoorElement);
}

double TGlassElementV98::GetGains(bool IsCurtainWall, V98SAPTypes V98SAPType,
                                  const TOpeningOwner &Owner) const {
  // Solar access and the 0.9 factor are not part of this product.
  return GetFlux(id_HeatingFluxSeason, Owner) * Area *
         getTransmittanceFactors(id_SolarTransmittanceType) *
         getFrameFactor(id_SolarTransmittanceType, IsCurtainWall, V98SAPType, false);
}

namespace {

// What the monthly SAP 2009/2012 flux of an opening takes of the opening and the dwelling that
// holds for every month, worked out once; Month gives the flux of each month.
class TFluxV99Months {
public:
  // Chooses one rule and one radiation source, then fills only the fields that rule reads. The
  // opening and its owner are not kept, so later changes to them do not reach an object already
  // built.
  TFluxV99Months(const TGlassElementV98 &G, int SeasonToReturn, int LocationInCountry,
                 Orientations BuildingFaces, std::int32_t SAPVersion, V98SAPTypes V98SAPType,
                 const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                 const TOpeningOwner &Owner);
  double Month(int Month) const;
  // The flux of months First to Last (1 to 12), at indices First - 1 to Last - 1; 0 in the
  // others.
  std::array<double, 12> Months(int First = 1, int Last = 12) const;

private:
  // How a month's flux is formed: a fixed table value, the region's horizontal radiation as it
  // stands, the SAP 2012 surface factor, the chosen horizontal radiation, or the SAP 2009
  // polynomial.
  enum TRule { rConstant, rRegionalSky, rSurface2012, rHorizontal, rFormula2009 };
  // Where the month's horizontal radiation comes from. It is chosen apart from the rule, and
  // rConstant and rRegionalSky do not use it.
  enum TRadiation { raUK2012, raPostcode, raNone, raRegional, raUK2009 };
  double Radiation(int Month) const;
  std::array<double, 12> Radiations(int First, int Last) const;
  // The flux of the month with its horizontal radiation and, for the SAP 2012 surface, its
  // cos(latitude - declination).
  double Of(int Month, double Radiation, double Cosine) const;

  TRule Rule = rConstant;
  TRadiation RadiationOf = raNone;
  // The door factor, 0 or 1.
  double S = 0;
  double Constant = 0;
  int Region = 0;
  double Latitude = 0;
  // Not owned and set only with raPostcode; the table must outlive this object.
  const TTable171PostcodeRegion2012 *Postcode = nullptr;
  // Set only for rSurface2012.
  TSurfaceRadiation2012 Surface;
  // Cosines of the orientation angle and of twice that angle, set only for rFormula2009.
  double CosAlpha = 0, Cos2Alpha = 0;
};

TFluxV99Months::TFluxV99Months(const TGlassElementV98 &G, int SeasonToReturn, int LocationInCountry,
                               Orientations BuildingFaces, std::int32_t SAPVersion,
                               V98SAPTypes V98SAPType,
                               const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                               const TOpeningOwner &Owner) {
  const WindowRooflightDoorElements kind = G.WindowRooflightDoorElement;
  S = DoorFactor(kind);
  // The heating season turns the face by the faces given; the summer table, the cooling
  // season and the rooflight rule by the owner's.
  const Orientations ownCompass = G.getCompassOrientation(Owner.BuildingFaces);
  const bool cooling = SeasonToReturn == id_CoolingFluxSeason;
  const bool heating = SeasonToReturn == id_HeatingFluxSeason;

  const Orientations compass = cooling ? ownCompass : G.getCompassOrientation(BuildingFaces);
  Region = RegionOf(LocationInCountry);
  // Before SAP 2012 a rooflight at 70 degrees or less that does not face north sees the sky:
  // in summer and cooling the regional horizontal radiation of the month.
  const bool skyRooflight = SAPVersion != 992 && kind == id_RLightDblUnder70 && ownCompass != id_N;
  // Any season that is neither heating nor cooling is answered from the summer table. Both
  // outcomes do without a radiation source, so the constructor can stop here.
  if (!heating && !cooling) {
    Rule = skyRooflight ? rRegionalSky : rConstant;
    Constant = SummerFlux2005[ColumnOf(ownCompass)] * S;
    return;
  }
  // In heating such a rooflight goes on, because the climate it needs is chosen below; it ends at
  // rHorizontal.
  if (skyRooflight && cooling) {
    Rule = rRegionalSky;
    return;
  }

  if (SAPVersion == 992) {
    Latitude = UKLatitude2012;
    RadiationOf = raUK2012;
    // With a postcode table, latitude and radiation both come from it. Without one, a heating
    // calculation of these kinds has no radiation and its flux is 0, while cooling keeps the UK
    // climate set above.
    if (IsEPCCompanion(V98SAPType)) {
      if (ATable171PostcodeRegion2012) {
        Latitude = ATable171PostcodeRegion2012->Latitude;
        RadiationOf = raPostcode;
        Postcode = ATable171PostcodeRegion2012;
      } else if (heating) {
        RadiationOf = raNone;
      }
    }
  } else if (cooling || Owner.ForRHI) {
    // Latitude and radiation both follow the region. An unknown region has no radiation, so its
    // flux is 0.
    Latitude = RegionLatitude[Region];
    RadiationOf = raRegional;
  } else {
    Latitude = UKLatitude2009;
    RadiationOf = raUK2009;
  }

  if (SAPVersion == 992) {
    // Vertical unless changed below; a rooflight at 70 degrees or less uses its entered pitch.
    double pitch = 90;
    if (kind == id_RLightDblUnder70)
      pitch = G.RooflightPitch;
    else if (heating && kind == id_RLightDblOver70)
      pitch = 0;
    TColumn column = ColumnOf(compass);
    if (column == cHorizontal)
      column = cEW; // the E/W constants serve every other orientation
    Rule = rSurface2012;
    // The cast carries the column number over unchanged, so TAppendixU5Column must list north to
    // south in the same order as TColumn.
    Surface = TSurfaceRadiation2012(pitch, TAppendixU5Column(column));
    return;
  }

  // Only heating before SAP 2012 gets here with this flag set, since cooling and summer have
  // already returned.
  if (skyRooflight) {
    Rule = rHorizontal; // heating: the horizontal radiation of the season's climate
    return;
  }
  Rule = rFormula2009;
  // The orientation is the same in every month, so its cosines are taken once; only the
  // declination and the radiation are left to the monthly step.
  const double alpha = Radians(OrientationToDegrees(compass));
  CosAlpha = std::cos(alpha);
  Cos2Alpha = std::cos(2 * alpha);
}

// The postcode table is indexed by the month number itself, the UK 2009 array by the month less
// one.
double TFluxV99Months::Radiation(int Month) const {
  switch (RadiationOf) {
  case raUK2012:
    return UKHorizontalRadiation2012(Month);
  case raPostcode:
    return Postcode->SolarRadiations[Month];
  case raRegional:
    return RegionalRadiation(Region, Month);
  case raUK2009:
    return UKRadiation2009[Month - 1];
  default:
    return 0;
  }
}

std::array<double, 12> TFluxV99Months::Radiations(int First, int Last) const {
  std::array<double, 12> v{};
  switch (RadiationOf) {
  // Returns all twelve months whatever range was asked for. This does no harm, as Months reads
  // only First to Last.
  case raUK2012:
    return UKHorizontalRadiations2012();
  case raPostcode:
    for (int m = First; m <= Last; ++m)
      v[std::size_t(m - 1)] = Postcode->SolarRadiations[m];
    return v;
  case raRegional:
    for (int m = First; m <= Last; ++m)
      v[std::size_t(m - 1)] = RegionalRadiation(Region, m);
    return v;
  case raUK2009:
    for (int m = First; m <= Last; ++m)
      v[std::size_t(m - 1)] = UKRadiation2009[m - 1];
    return v;
  default:
    return v;
  }
}

// Cosine is read only by rSurface2012, so other rules may be given 0. Month matters to the
// regional sky and the SAP 2009 formula.
double TFluxV99Months::Of(int Month, double Radiation, double Cosine) const {
  switch (Rule) {
  case rConstant:
    return Constant;
  case rRegionalSky:
    return RegionalRadiation(Region, Month);
  case rSurface2012:
    return Surface.Factor(Cosine) * Radiation * S;
  case rHorizontal:
    return Radiation * S;
  default:
    break;
  }
  // At d = 50, a = 0.617, b = -0.247 and c = -0.0155. An angle of 180 degrees then gives 0.617 +
  // 0.247 - 0.0155 = 0.8485 of the horizontal radiation, and an angle of 0 gives 0.3545.
  const double d = Latitude - SolarDeclination2012(Month); // the same declinations in SAP 2009
  const double a = 0.702 - 0.0119 * d + 0.000204 * d * d;
  const double b = -0.107 + 0.0081 * d - 0.000218 * d * d;
  const double c = 0.117 - 0.0098 * d + 0.000143 * d * d;
  return (a + b * CosAlpha + c * Cos2Alpha) * Radiation * S;
}

double TFluxV99Months::Month(int Month) const {
  CheckMonth(Month);
  // The other two rules have no use for the chosen source: one is a stored constant, and the other
  // reads the regional table itself in Of.
  const bool radiated = Rule != rConstant && Rule != rRegionalSky;
  return Of(Month, radiated ? Radiation(Month) : 0,
            Rule == rSurface2012 ? LatitudeCosine2012(Latitude, Month) : 0);
}

std::array<double, 12> TFluxV99Months::Months(int First, int Last) const {
  // With both ends checked, the unsigned indices below cannot wrap round. If First is after Last
  // the loops do not run and every month is 0.
  CheckMonth(First);
  CheckMonth(Last);
  const bool radiated = Rule != rConstant && Rule != rRegionalSky;
  const std::array<double, 12> radiation =
      radiated ? Radiations(First, Last) : std::array<double, 12>{};
  std::array<double, 12> flux{};
  const std::size_t first = std::size_t(First - 1), last = std::size_t(Last - 1);
  if (Rule == rSurface2012) {
    // the rule once, not every month: what Of gives, by the same expression
    const std::array<double, 12> cosine = LatitudeCosines2012(Latitude);
    for (std::size_t i = first; i <= last; ++i)
      flux[i] = Surface.Factor(cosine[i]) * radiation[i] * S;
    return flux;
  }
  // Passing 0 as the cosine is right here because the one rule that reads it has returned above.
  for (int m = First; m <= Last; ++m)
    flux[std::size_t(m - 1)] = Of(m, radiation[std::size_t(m - 1)], 0);
  return flux;
}

} // namespace

double TGlassElementV98::getFluxV99(int SeasonToReturn, int Month, int LocationInCountry,
                                    Orientations BuildingFaces, std::int32_t SAPVersion,
                                    V98SAPTypes V98SAPType,
                                    const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                                    const TOpeningOwner &Owner) const {
  CheckMonth(Month);
  // Builds the whole set-up for a single month. For several months of one opening, the methods
  // that fill Gains build it once.
  return TFluxV99Months(*this, SeasonToReturn, LocationInCountry, BuildingFaces, SAPVersion,
                        V98SAPType, ATable171PostcodeRegion2012, Owner)
      .Month(Month);
}

double TGlassElementV98::GetGainsV99(bool IsCurtainWall, V98SAPTypes V98SAPType, int Month,
                                     int LocationInCountry, int FluxSeason,
                                     Orientations BuildingFaces, std::int32_t SAPVersion,
                                     const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                                     const TOpeningOwner &Owner) const {
  // For example, flux 50 on 2 m2 with transmittance 0.76 and frame factor 0.7 gives 53.2 W. Solar
  // access and the 0.9 factor are left to GetMonthTotalGainsV99.
  return getFluxV99(FluxSeason, Month, LocationInCountry, BuildingFaces, SAPVersion, V98SAPType,
                    ATable171PostcodeRegion2012, Owner) *
         Area * getTransmittanceFactors(id_SolarTransmittanceType) *
         getFrameFactor(id_SolarTransmittanceType, IsCurtainWall, V98SAPType, true);
}

void TGlassElementV98::GetGainsV99Months(
    bool IsCurtainWall, V98SAPTypes V98SAPType, int LocationInCountry, int FluxSeason,
    Orientations BuildingFaces, std::int32_t SAPVersion,
    const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012, const TOpeningOwner &Owner,
    Double12Array &Gains) const {
  // Flux set-up, transmittance and frame factor do not vary by month, so they are taken once
  // before the loop.
  const TFluxV99Months flux(*this, FluxSeason, LocationInCountry, BuildingFaces, SAPVersion,
                            V98SAPType, ATable171PostcodeRegion2012, Owner);
  const double transmittance = getTransmittanceFactors(id_SolarTransmittanceType);
  const double frame = getFrameFactor(id_SolarTransmittanceType, IsCurtainWall, V98SAPType, true);
  const std::array<double, 12> months = flux.Months();
  // Gains is indexed by month number, the flux array from 0. The factors are multiplied in the
  // same order as in GetGainsV99, so both routes round alike.
  for (int m = 1; m <= 12; ++m)
    Gains[m] = months[std::size_t(m - 1)] * Area * transmittance * frame;
}

void TGlassElementV98::GetGSummerSolarMonthsV99(
    bool isSAP981, bool IsCurtainWall, V98SAPTypes V98SAPType, int LocationInCountry,
    Orientations BuildingFaces, std::int32_t SAPVersion,
    const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012, const TOpeningOwner &Owner,
    Double12Array &Gains) const {
  const bool forDER = V98SAPType == ActualDER_V98SAPTypes;
  const TFluxV99Months flux(*this, id_CoolingFluxSeason, LocationInCountry, BuildingFaces,
                            SAPVersion, V98SAPType, ATable171PostcodeRegion2012, Owner);
  // The same factors in the same order as the SAP 2009/2012 branch of getGSummerSolar; change one
  // and the other must follow.
  const double area = Area * (SourceOfGlassUvalue == id_BFRC_SourceOfGlassUvalue ? 1.0 : 0.9);
  const double transmittance = getTransmittanceFactors(id_SolarTransmittanceType);
  const double frame = getFrameFactor(id_SolarTransmittanceType, IsCurtainWall, V98SAPType, true);
  // Overhang, overshading and blinds do not depend on the month, so one value serves all three.
  const double z = getZsummer(isSAP981, forDER, V98SAPType, Owner);
  const std::array<double, 12> months = flux.Months(6, 8);
  for (int m = 6; m <= 8; ++m)
    Gains[m] = area * months[std::size_t(m - 1)] * transmittance * frame * z;
}

double TGlassElementV98::GetMonthTotalGainsV99(
    bool IsCurtainWall, bool isForDER, V98SAPTypes V98SAPType, int Month, int LocationInCountry,
    int FluxSeason, Orientations BuildingFaces, std::int32_t SAPVersion,
    const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
    int GlassSolarAccessFactorTypeToGet, const TOpeningOwner &Owner) const {
  // Carrying on from 53.2 W, average overshading and a U-value that is not BFRC give 53.2 * 0.77 *
  // 0.9, about 36.9 W. The fixed true applies the DER overshading rule whenever isForDER is set;
  // here that flag comes from the caller, not from V98SAPType.
  return GetGainsV99(IsCurtainWall, V98SAPType, Month, LocationInCountry, FluxSeason, BuildingFaces,
                     SAPVersion, ATable171PostcodeRegion2012, Owner) *
         getGlassSolarAccessFactorV98(GlassSolarAccessFactorTypeToGet, true, isForDER, V98SAPType,
                                      Owner) *
         getZeroPointNineValue();
}

#pragma once
// Windows, rooflights and doors of the older dwellings: TGlassElementOld of the SAP 2001
// dwelling and TGlassElementV98 of the SAP 2005 and SAP 2009/2012 dwellings. Each keeps what
// the assessor entered and answers what the worksheets ask of one opening: U-values, frame
// factor, solar and light transmittance, solar access, overhang, blind and summer factors, the
// seasonal (SAP 2001, SAP 2005) and monthly (SAP 2009/2012) solar flux and gains, and its EPC
// XML codes.
//
// An opening answers for the dwelling it belongs to, never for the one the user has selected:
// what it needs of that dwelling (the way its front faces, its country and SAP version) comes
// in a TOpeningOwner from the caller. A TGlassElementV98 faces a building face; its compass
// orientation is that face turned by the owner's front orientation (RotateOrientation).

#include "GlassElementSap10.h"
#include "Sap_Var.h"

#include <QString>
#include <cstdint>
#include <typeinfo>

class TTable171PostcodeRegion2012;

// What an opening needs of the dwelling it belongs to.
struct TOpeningOwner {
  Orientations BuildingFaces = id_UndefinedOrientation; // the way the front faces
  Countries Country = id_England;
  std::int32_t SAPVersion = 0;
  bool IsV99 = false;  // a SAP 2009/2012 dwelling (kinds 0 to 10)
  bool ForRHI = false; // the calculation asks for the regional climate in the heating season
};

// Display names: glazing types 0 to 22, opening kinds 0 to 6, compass orientations 0 to 10;
// empty outside.
QString GlassElementTypeNewName(int GlassElementType);
QString WindowRooflightDoorElementName(int Kind);
QString CompassOrientationName(int Orientation);

// ---- SAP 2001 ----

class TGlassElementOld : public TGlassElementBase {
public:
  TGlassElementOld(GlassElementTypesNew NewElementType, double NewUvalue, double NewArea,
                   double NewUvalueFactor, Orientations NewOrientation, NewSAPWindowFrames NewFrame,
                   GlassSpaces NewAirGapCode, const QString &NewDescription,
                   const QString &NewAirGapDescription, double NewCostPer,
                   std::int32_t NewWindowSize, std::int32_t NewWindowWidth,
                   std::int32_t NewWindowHeight, double NewGlassSolarAccessFactor,
                   bool NewManuDeclaredGlassUvalue,
                   WindowRooflightDoorElements NewWindowRooflightDoorElement);

  double getGlassUvalue() const { return Uvalue; }
  double GetGlassUvalue() const { return Uvalue; }
  void SetGlassUvalue(double Value) { Uvalue = Value; }
  double getGlassArea() const override { return Area; }
  void SetGlassArea(double Value) { Area = Value; }
  double getGlassUvalueFactor() const { return UvalueFactor; }
  void SetGlassUvalueFactor(double Value) { UvalueFactor = Value; }
  GlassSpaces getAirGapCode() const { return AirGapCode; }
  void SetAirGapCode(GlassSpaces Value) { AirGapCode = Value; }
  void SetAirGapDescription(const QString &Value) { AirGapDescription = Value; }
  void ChangeAirGapDescription(const QString &Value) { AirGapDescription = Value; }
  void ChangeDescription(const QString &Value) { Description = Value; }
  void setWindowWidth(std::int32_t Value) { mmWide = Value; }
  void setWindowHeight(std::int32_t Value) { mmHeigh = Value; }
  void setStdWindowSize(std::int32_t Value) { WindowSize = Value; }
  std::int32_t getStdWindowSize() const { return WindowSize; }
  WindowRooflightDoorElements getWindowRooflightDoorElement() const {
    return WindowRooflightDoorElement;
  }
  std::int32_t getWindowWidth() const { return mmWide; }   // [mm]
  std::int32_t getWindowHeight() const { return mmHeigh; } // [mm]
  bool getManuDeclaredGlassUvalue() const { return ManuDeclaredGlassUvalue; }
  void SetManuDeclaredGlassUvalue(bool Value) { ManuDeclaredGlassUvalue = Value; }
  double getGlassSolarAccessFactor() const { return GlassSolarAccessFactor; }
  void SetGlassSolarAccessFactor(double Value) { GlassSolarAccessFactor = Value; }

  // "n/a", "6mm", "12mm", "16mm", or the entered text for another gap.
  QString getAirGapDescription() const;
  QString getGlassElementTypeName() const;
  // Empty for an undefined glazing type; else the glazing type's name, after " - " when asked.
  QString getzGlassElementName(bool AddDash) const;
  double getTotalCost() const { return getGlassArea() * CostPer; }
  double getGlassUA() const { return Uvalue * Area; }                        // [W/K]
  double getGlassFactoredUvalue() const { return Uvalue * UvalueFactor; }    // [W/m2K]
  double getGlassFactoredUA() const { return Uvalue * UvalueFactor * Area; } // [W/K]
  // 12 for a rooflight at 70 degrees or less; otherwise 10 for a metal frame, else 11.
  int GetPropNotiNum() const;

  // Solar flux [W/m2] of the SAP 2001 table for the owner's country, and the gains [W].
  double getFlux(const TOpeningOwner &Owner) const;
  double getGains(const TOpeningOwner &Owner) const { return getFlux(Owner) * Area; }

  GlassElementTypesNew NewGlassElementType = id_NewzUndefinedGlassElementType;
  WindowRooflightDoorElements WindowRooflightDoorElement = id_UndefinedWindowRooflightDoorElement;
  Orientations Orientation = id_UndefinedOrientation;
  NewSAPWindowFrames Frame = id_UndefinedWindowFrame;
  QString Description;
  double Uvalue = 0; // [W/m2K]
  double Area = 0;   // [m2]
  double UvalueFactor = 0;
  GlassSpaces AirGapCode = id_UndefinedGlasSpace;
  QString AirGapDescription;
  std::int32_t mmHeigh = 0; // [mm]
  std::int32_t mmWide = 0;  // [mm]
  std::int32_t WindowSize = 0;
  bool ManuDeclaredGlassUvalue = false;
  double GlassSolarAccessFactor = 0;
  double CostPer = 0; // [per m2]
  std::int32_t NumberOff = 0;
};

// ---- SAP 2005 and SAP 2009/2012 ----

class TGlassElementV98 final : public TGlassElementBase {
public:
  TGlassElementV98(GlassElementTypesNew NewElementType, double NewUvalue, double NewArea,
                   double NewUvalueFactor, NewBuildingOrientations NewOrientation,
                   NewSAPWindowFrames NewFrame, GlassSpaces NewAirGapCode,
                   const QString &NewDescription, const QString &NewAirGapDescription,
                   double NewCostPer, std::int32_t NewWindowSize, std::int32_t NewWindowWidth,
                   std::int32_t NewWindowHeight, std::int32_t NewOvershading,
                   SourcesOfGlassUvalue NewSourceOfGlassUvalue,
                   WindowRooflightDoorElements NewWindowRooflightDoorElement,
                   double NewBFRC_GWindow, std::int32_t NewmmOverhangDepth,
                   std::int32_t NewmmOverhangWidth,
                   std::int32_t NewOverheatingBlindsCurtainsAndShutters,
                   double NewOverheatingFractionOfDaylightHoursClosed, std::int32_t NewSortFall_id,
                   bool NewUseUserdefinedFrameFactor, double NewUserdefinedFrameFactor,
                   double NewRooflightPitch);

  double getGlassUvalue() const { return Uvalue; }
  // The stored U-value; with ReturnEffective, for a window or rooflight, the effective value
  // with a curtain: 1 / (1 / U + 0.04).
  double GetGlassUvalue(bool ReturnEffective) const;
  void SetGlassUvalue(double Value) { Uvalue = Value; }
  double getGlassArea() const override { return Area; }
  void SetGlassArea(double Value) { Area = Value; }
  double getGlassUvalueFactor() const { return UvalueFactor; }
  void SetGlassUvalueFactor(double Value) { UvalueFactor = Value; }
  GlassSpaces getAirGapCode() const { return AirGapCode; }
  void SetAirGapCode(GlassSpaces Value) { AirGapCode = Value; }
  void SetAirGapDescription(const QString &Value) { AirGapDescription = Value; }
  void ChangeAirGapDescription(const QString &Value) { AirGapDescription = Value; }
  void ChangeDescription(const QString &Value) { Description = Value; }
  void setWindowWidth(std::int32_t Value) { mmWide = Value; }
  void setWindowHeight(std::int32_t Value) { zmmHeigh = Value; }
  void setStdWindowSize(std::int32_t Value) { WindowSize = Value; }
  std::int32_t getStdWindowSize() const { return WindowSize; }
  WindowRooflightDoorElements getWindowRooflightDoorElement() const {
    return WindowRooflightDoorElement;
  }
  SourcesOfGlassUvalue getSourceOfGlassUvalue() const { return SourceOfGlassUvalue; }
  void SetSourceOfGlassUvalue(SourcesOfGlassUvalue Value) { SourceOfGlassUvalue = Value; }

  QString getAirGapDescription() const;
  QString getGlassElementTypeName() const;
  // Empty for an undefined glazing type; else the dash (when asked), the glazing type's name
  // and, when asked, " (compass name)" of the opening's orientation.
  QString getzGlassElementName(bool AddDash, bool AddOrientation, const TOpeningOwner &Owner) const;
  double getTotalCost() const { return getGlassArea() * CostPer; }
  double getGlassUA(bool ReturnEffective) const { return GetGlassUvalue(ReturnEffective) * Area; }
  double getGlassFactoredUvalue(bool ReturnEffective) const {
    return GetGlassUvalue(ReturnEffective) * UvalueFactor;
  }
  double getGlassFactoredUA(bool ReturnEffective) const {
    return GetGlassUvalue(ReturnEffective) * UvalueFactor * Area;
  }
  int GetPropNotiNum() const;

  // 1.0 for a BFRC U-value, else 0.9.
  double getZeroPointNineValue() const;
  // The compass orientation of the opening for the owner, and its name.
  Orientations getCompassOrientation(Orientations BuildingFaces) const;
  QString getGlassElementCompasPointFaces(const TOpeningOwner &Owner) const;
  // "26" for doors, "27" otherwise.
  QString getBoxNumber() const;
  // The stored width and height [mm]; an opening without them, when asked, is a rectangle one
  // metre high of its area (Area x 1000 wide).
  std::int32_t getmmWindowWidth(bool ReturnSqrRootOfAreaIfZero) const;
  std::int32_t getmmWindowHeight(bool ReturnSqrRootOfAreaIfZero) const;
  double getOverhangDepthOverH() const;
  QString getOverhangTypeStr() const;
  int getXMLFrameTypeCode() const;
  int getXMLGlazingTypeCodez() const;
  bool getIsArgonFilled() const;
  bool IsChecklistKeyFeature() const;
  bool IsChecklistKeyFeature99(std::int32_t SAPVersion, Countries Country) const;

  // Solar (0.85 for single glazing ...) or light transmittance; 0 for any other request. A
  // manufacturer's or BFRC U-value with a declared g-value gives that g-value for solar.
  double getTransmittanceFactors(int TransmittanceTypeRequired) const;
  // -1 for an undefined frame (unless a rule below replaces it).
  double getFrameFactor(int TransmittanceTypeRequired, bool ParentIsCurtainWall,
                        V98SAPTypes V98SAPType, bool isV990) const;
  // -1 for an overshading or type outside the table.
  double getGlassSolarAccessFactorV98(int GlassSolarAccessFactorType, bool isSAP981, bool forDER,
                                      V98SAPTypes V98SAPType, const TOpeningOwner &Owner) const;
  double getZoverhangs(const TOpeningOwner &Owner) const;
  double getZblinds() const;
  double getZsummer(bool isSAP981, bool forDER, V98SAPTypes V98SAPType,
                    const TOpeningOwner &Owner) const;
  // [W]
  double getGSummerSolar(bool isSAP981, bool isSAP990, bool IsCurtainWall, V98SAPTypes V98SAPType,
                         int Month, int LocationInCountry, Orientations BuildingFaces,
                         std::int32_t SAPVersion,
                         const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                         const TOpeningOwner &Owner) const;
  // getGSummerSolar of SAP 2009/2012 for months 6 to 8, each in its month of Gains; the
  // other months are left as they are.
  void GetGSummerSolarMonthsV99(bool isSAP981, bool IsCurtainWall, V98SAPTypes V98SAPType,
                                int LocationInCountry, Orientations BuildingFaces,
                                std::int32_t SAPVersion,
                                const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                                const TOpeningOwner &Owner, Double12Array &Gains) const;
  // Seasonal flux of SAP 2005 [W/m2] (heating, else summer) and the heating gains [W].
  double GetFlux(int SeasonToReturn, const TOpeningOwner &Owner) const;
  double GetGains(bool IsCurtainWall, V98SAPTypes V98SAPType, const TOpeningOwner &Owner) const;
  // Monthly flux of SAP 2009/2012 [W/m2]: Month 1 to 12; the heating season turns the face by
  // BuildingFaces, the summer table, the cooling season and the rooflight rule by the owner's
  // front orientation. ATable171PostcodeRegion2012 may be null.
  double getFluxV99(int SeasonToReturn, int Month, int LocationInCountry,
                    Orientations BuildingFaces, std::int32_t SAPVersion, V98SAPTypes V98SAPType,
                    const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                    const TOpeningOwner &Owner) const;
  double GetGainsV99(bool IsCurtainWall, V98SAPTypes V98SAPType, int Month, int LocationInCountry,
                     int FluxSeason, Orientations BuildingFaces, std::int32_t SAPVersion,
                     const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                     const TOpeningOwner &Owner) const;
  // GetGainsV99 of months 1 to 12, each in its month of Gains.
  void GetGainsV99Months(bool IsCurtainWall, V98SAPTypes V98SAPType, int LocationInCountry,
                         int FluxSeason, Orientations BuildingFaces, std::int32_t SAPVersion,
                         const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                         const TOpeningOwner &Owner, Double12Array &Gains) const;
  double GetMonthTotalGainsV99(bool IsCurtainWall, bool isForDER, V98SAPTypes V98SAPType, int Month,
                               int LocationInCountry, int FluxSeason, Orientations BuildingFaces,
                               std::int32_t SAPVersion,
                               const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012,
                               int GlassSolarAccessFactorTypeToGet,
                               const TOpeningOwner &Owner) const;

  QString IESRoomID;
  QString IESAdjCondition;
  QString IESElementID;
  double zIESAzimuth = 0; // [degrees]
  double IESSlope = 0;    // [degrees]
  GlassElementTypesNew NewGlassElementType = id_NewzUndefinedGlassElementType;
  WindowRooflightDoorElements WindowRooflightDoorElement = id_UndefinedWindowRooflightDoorElement;
  NewBuildingOrientations FaceOfBuilding = id_UndefinedNewBuildingOrientation;
  NewSAPWindowFrames Frame = id_UndefinedWindowFrame;
  QString Description;
  double Uvalue = 0; // [W/m2K]
  double Area = 0;   // [m2]
  double UvalueFactor = 0;
  GlassSpaces AirGapCode = id_UndefinedGlasSpace;
  QString AirGapDescription;
  std::int32_t zmmHeigh = 0; // [mm]
  std::int32_t mmWide = 0;   // [mm]
  std::int32_t WindowSize = 0;
  SourcesOfGlassUvalue SourceOfGlassUvalue = id_Table6e_SourceOfGlassUvalue;
  double BFRC_GWindow = 0;
  std::int32_t mmOverhangDepth = 0; // [mm]
  std::int32_t mmOverhangWidth = 0; // [mm]
  std::int32_t OverheatingBlindsCurtainsAndShutters = 0;
  double OverheatingFractionOfDaylightHoursClosed = 0; // a fraction, or per cent above 1
  std::int32_t Overshading = 0; // 0 heavy, 1 more than average, 2 average, 3 very little
  double CostPer = 0;
  std::int32_t NumberOff = 0;
  std::int32_t SortFall_id = 0;
  bool MarkedForDeletion = false;
  bool UseUserdefinedFrameFactor = false;
  double UserdefinedFrameFactor = 0;
  double RooflightPitch = 0; // [degrees]
};

// The opening as a TGlassElementV98, or null for another kind of opening or none. Nothing
// derives from the class, so its exact type answers as a cast would, without the cast's walk.
inline const TGlassElementV98 *AsGlassElementV98(const TGlassElementBase *G) {
  return G && typeid(*G) == typeid(TGlassElementV98) ? static_cast<const TGlassElementV98 *>(G)
                                                     : nullptr;
}

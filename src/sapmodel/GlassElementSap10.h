/*
 * Declares a three-level model: an opening refers to an opening type without owning it, and the
 * opening type owns its glazing object. Changing an opening type therefore affects all openings
 * that point to it, and it must outlive them. Enum setters and SetArea store a value only after an
 * acceptance check and otherwise keep the old one, while most other setters store whatever they
 * get. Several enums are used as array indexes or in arithmetic by the implementation, so their
 * order and their SapEnumCount values must be kept in step with it.
 */
#pragma once
// SAP 10 openings: the dwelling's opening types (frame, glazing, gap, U-value, factors),
// the individual openings that refer to them, the glazing-type vocabulary and the table of
// default window U-values.

#include "SapInputChecks.h"
#include "Sap_Var.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The order matters: GetGlassUvalue applies the curtain correction to every code after
// otcSemiGlazedDoor, and OpeningTypeCodeName uses the code as an array index. A new kind of door
// placed after that point would get the correction too.
enum TSAP10_OpeningTypeCode : std::uint8_t {
  otcNone,
  otcSolidDoor,
  otcSemiGlazedDoor,
  otcDoorToCorridor,
  otcWindow,
  otcRoofWindow,
  otcRoofLight,
};

// ft_UndefinedWindowFrame and ft_Unknown both have no frame factor of their own. They differ in
// their display text, "n/a" against "Unknown", and a new opening type starts with ft_Unknown.
enum TSAP10_FrameType : std::uint8_t {
  ft_UndefinedWindowFrame,
  ft_Wood,
  ft_PVCU,
  ft_MetalNoBreak,
  ft_Metal4mmBreak,
  ft_Metal8mmBreak,
  ft_Metal12mmBreak,
  ft_Metal20mmBreak,
  ft_Metal32mmBreak,
  ft_Unknown,
};

// The gap selects the column of the default U-value table; ggtNone has no column and leads to 0.
enum TSAP10_GlazingGapType : std::uint8_t { ggtNone, ggt6mm, ggt12mm, ggt16mmOrMore };

// The source takes part in the calculation: getFrameFactor treats odscBrfcData and odscSaptable
// specially, and the remaining codes alike.
enum TSAP10_OpeningDataSourceCode : std::uint8_t {
  odscNone,
  odscInvalid,
  odscManufacturerDeclaration,
  odscSaptable,
  odscBrfcData,
};

// Double and triple types form two runs of five with the same coating order. Positions within a
// run are found by subtraction, so a type inserted into one run shifts the coatings and breaks the
// conversion to TSAP_10_GlazingTypeFull.
enum TSAP10_GlazingType : std::uint8_t {
  sgtInvalid,
  sgtNotApplicable,
  sgtSingle,
  sgtDouble,
  sgtDouble_low_Ehard_0_2,
  sgtDouble_low_E_hard_0_15,
  sgtDouble_low_E_soft_0_1,
  sgtDouble_low_E_soft_0_05,
  sgtTriple,
  sgtTriple_low_E_hard_0_2,
  sgtTriple_low_E_hard_0_15,
  sgtTriple_low_E_soft_0_1,
  sgtTriple_low_E_soft_0_05,
  sgtSecondary_glazing,
};

// The numeric values 0, 1 and 2 are used directly: the combined glazing type holds five types per
// fill, and the fill is recovered by dividing by 5.
enum TGlazingFill : std::uint8_t { gfAir, gfArgon, gfKrypton };

// Type and fill in one value: double glazing fills 2 to 16 and triple 17 to 31, in groups of five
// for air, argon and krypton. Each group repeats the coating order of TSAP10_GlazingType, on which
// the conversions in both directions depend.
enum TSAP_10_GlazingTypeFull : std::uint8_t {
  sgtfNotApplicable,
  sgtfSingle,
  sgtfDouble,
  sgtfDouble_low_Ehard_0_2,
  sgtfDouble_low_E_hard_0_15,
  sgtfDouble_low_E_soft_0_1,
  sgtfDouble_low_E_soft_0_05,
  sgtfDouble_Argon,
  sgtfDouble_Argon_low_Ehard_0_2,
  sgtfDouble_Argon_low_E_hard_0_15,
  sgtfDouble_Argon_low_E_soft_0_1,
  sgtfDouble_Argon_low_E_soft_0_05,
  sgtfDouble_Krypton,
  sgtfDouble_Krypton_low_Ehard_0_2,
  sgtfDouble_Krypton_low_E_hard_0_15,
  sgtfDouble_Krypton_low_E_soft_0_1,
  sgtfDouble_Krypton_low_E_soft_0_05,
  sgtfTriple,
  sgtfTriple_low_E_hard_0_2,
  sgtfTriple_low_E_hard_0_15,
  sgtfTriple_low_E_soft_0_1,
  sgtfTriple_low_E_soft_0_05,
  sgtfTriple_Argon,
  sgtfTriple_Argon_low_E_hard_0_2,
  sgtfTriple_Argon_low_E_hard_0_15,
  sgtfTriple_Argon_low_E_soft_0_1,
  sgtfTriple_Argon_low_E_soft_0_05,
  sgtfTriple_Krypton,
  sgtfTriple_Krypton_low_E_hard_0_2,
  sgtfTriple_Krypton_low_E_hard_0_15,
  sgtfTriple_Krypton_low_E_soft_0_1,
  sgtfTriple_Krypton_low_E_soft_0_05,
  sgtfSecondary_glazing,
};

// Maintained by hand: each count must be the last enumerator plus one. The name functions use
// these counts as array bounds, so a count that is too high would let them read past their string
// tables.
template <> inline constexpr int SapEnumCount<TSAP10_OpeningTypeCode> = 7;
template <> inline constexpr int SapEnumCount<TSAP10_FrameType> = 10;
template <> inline constexpr int SapEnumCount<TSAP10_GlazingGapType> = 4;
template <> inline constexpr int SapEnumCount<TSAP10_OpeningDataSourceCode> = 5;
template <> inline constexpr int SapEnumCount<TSAP10_GlazingType> = 14;
template <> inline constexpr int SapEnumCount<TGlazingFill> = 3;
template <> inline constexpr int SapEnumCount<TSAP_10_GlazingTypeFull> = 33;

// Base of the openings of every SAP version held in an element's opening list; each kind
// answers its own area.
class TGlassElementBase {
public:
  // Virtual, so that deleting an opening through a base pointer also runs the destructor of its
  // actual class, which has strings to release.
  virtual ~TGlassElementBase() = default;
  virtual double getGlassArea() const = 0;
};

// A glazing type with its gas fill, which can also be read and set as one combined value. The two
// fields can be set separately, so a fill may be stored beside a type that has no use for it; the
// name and the combined value then ignore it.
class TSAP10_GlazingTypeObject {
public:
  TSAP10_GlazingTypeObject() = default;
  TSAP10_GlazingTypeObject(TSAP10_GlazingType aSAP_10_GlazingType, TGlazingFill aGlazingFill);

  void Assign(const TSAP10_GlazingTypeObject &aSAP_10_GlazingTypeObject);
  void Clear();

  TSAP10_GlazingType SAP10_GlazingType() const { return FSAP10_GlazingType; }
  // A value that is not accepted leaves the previous type in place. The fill is not touched, so
  // changing from argon-filled double to triple glazing keeps the argon.
  void SetSAP10_GlazingType(TSAP10_GlazingType value) {
    if (AcceptSapOrdinal<TSAP10_GlazingType>(value, "glazing type"))
      FSAP10_GlazingType = value;
  }
  TGlazingFill GlazingFill() const { return FGlazingFill; }
  void SetGlazingFill(TGlazingFill value) {
    if (AcceptSapOrdinal<TGlazingFill>(value, "glazing fill"))
      FGlazingFill = value;
  }

  QString FullName() const;
  // Computed from the two fields on each call and not stored, so it cannot fall out of step with
  // them.
  TSAP_10_GlazingTypeFull SAP10_GlazingTypeFull() const;
  // Values above 32 change nothing.
  void SetSAP10_GlazingTypeFull(int value);

private:
  // The default is sgtNotApplicable and not the zero value of the enum, which is sgtInvalid.
  TSAP10_GlazingType FSAP10_GlazingType = sgtNotApplicable;
  TGlazingFill FGlazingFill = gfAir;
};

// Solar transmittance of a glazing type (the gas fill does not matter); -1 for a type without
// one.
double DefaultSolarTransmittance(TSAP10_GlazingType Glazing);

// Describes a kind of opening that several openings can share. It holds a unique_ptr, so the
// compiler provides no copy; a duplicate has to be built field by field, with Assign for the
// glazing.
class TSAP10_OpeningType {
public:
  TSAP10_OpeningType();

  // Frame factor for the solar or light calculation; -1 when the frame gives none.
  double getFrameFactor(TransmittanceTypes TransmittanceTypeRequired) const;
  // For the solar type, the user-defined frame factor flag makes this return the stored
  // SolarTransmittance in place of the default for the glazing; a glazing type without a value
  // gives 0.
  double getTransmittanceFactors(TransmittanceTypes TransmittanceTypeRequired) const;

  TSAP10_OpeningDataSourceCode DataSource() const { return FDataSource; }
  void SetDataSource(TSAP10_OpeningDataSourceCode value) {
    if (AcceptSapOrdinal<TSAP10_OpeningDataSourceCode>(value, "opening data source"))
      FDataSource = value;
  }
  const QString &Description() const { return FDescription; }
  void SetDescription(const QString &value) { FDescription = value; }
  double UserdefinedFrameFactor() const { return FUserdefinedFrameFactor; }
  // Takes any number; getFrameFactor uses it only if it is above zero and the flag is set.
  void SetUserdefinedFrameFactor(double value) { FUserdefinedFrameFactor = value; }
  TSAP10_FrameType FrameType() const { return FFrameType; }
  void SetFrameType(TSAP10_FrameType value) {
    if (AcceptSapOrdinal<TSAP10_FrameType>(value, "frame type"))
      FFrameType = value;
  }
  TSAP10_GlazingGapType GlazingGapType() const { return FGlazingGapType; }
  void SetGlazingGapType(TSAP10_GlazingGapType value) {
    if (AcceptSapOrdinal<TSAP10_GlazingGapType>(value, "glazing gap"))
      FGlazingGapType = value;
  }
  const QString &Name() const { return FName; }
  void SetName(const QString &value) { FName = value; }
  TSAP10_OpeningTypeCode OpeningTypeCode() const { return FOpeningTypeCode; }
  void SetOpeningTypeCode(TSAP10_OpeningTypeCode value) {
    if (AcceptSapOrdinal<TSAP10_OpeningTypeCode>(value, "opening type"))
      FOpeningTypeCode = value;
  }
  double SolarTransmittance() const { return FSolarTransmittance; }
  void SetSolarTransmittance(double value) { FSolarTransmittance = value; }
  const QString &IesImportName() const { return FIesImportName; }
  void SetIesImportName(const QString &value) { FIesImportName = value; }
  bool UseUserdefinedFrameFactor() const { return FUseUserdefinedFrameFactor; }
  // Switches two things at once: the user-defined frame factor and the stored solar transmittance.
  // Whoever sets it should fill in both values.
  void SetUseUserdefinedFrameFactor(bool value) { FUseUserdefinedFrameFactor = value; }
  double UValue() const { return FUValue; } // [W/m2K]
  // Stored as given. It is not derived from glazing, frame and gap, so changing one of those
  // leaves the U-value as it was.
  void SetUValue(double value) { FUValue = value; }
  // The opening type keeps ownership, so the pointer must not be deleted or used after the opening
  // type is gone. It is set in the constructor and not replaced afterwards, so it is not null.
  TSAP10_GlazingTypeObject *SAP10_GlazingTypeObject() const {
    return FSAP10_GlazingTypeObject.get();
  }

  QString FrameTypeName() const;
  QString GlazingGapTypeName() const;
  QString OpeningTypeCodeName() const;

private:
  TSAP10_OpeningDataSourceCode FDataSource = odscNone;
  QString FDescription;
  double FUserdefinedFrameFactor = 0;
  TSAP10_FrameType FFrameType = ft_Unknown;
  TSAP10_GlazingGapType FGlazingGapType = ggtNone;
  QString FName;
  TSAP10_OpeningTypeCode FOpeningTypeCode = otcNone;
  double FSolarTransmittance = 0;
  QString FIesImportName;
  bool FUseUserdefinedFrameFactor = false;
  double FUValue = 0;
  std::unique_ptr<TSAP10_GlazingTypeObject> FSAP10_GlazingTypeObject;
};

// One opening in a building. Its geometry is its own, while U-value, frame and glazing come from
// the opening type it points to.
class TGlassElementSap10 : public TGlassElementBase {
public:
  // A blank opening: name "New", size code -1, overshading 2, no opening type.
  TGlassElementSap10();
  TGlassElementSap10(const QString &NewName, TSAP10_OpeningType *aSAP10_OpeningType, double NewArea,
                     NewBuildingOrientations NewOrientation, const QString &NewDescription,
                     double NewCostPer, int NewWindowWidth, int NewWindowHeight, int NewOvershading,
                     int NewSortFall_id, double NewRooflightPitch);
  // A copy that refers to the same opening type; name, description and the import
  // identifiers are not copied.
  explicit TGlassElementSap10(const TGlassElementSap10 &aGlassElementSap10);
  // Copying is left to the explicit constructor, which omits some fields; an assignment would have
  // to decide what becomes of those in the target.
  TGlassElementSap10 &operator=(const TGlassElementSap10 &) = delete;

  double getGlassArea() const override { return FArea; }
  // The opening type's U-value; with ReturnEffective, windows and the like get the effective
  // value with curtains.
  double GetGlassUvalue(bool ReturnEffective) const;
  double getGlassUA(bool ReturnEffective) const;
  double getGlassFactoredUvalue(bool ReturnEffective) const;
  double getGlassFactoredUA(bool ReturnEffective) const;
  // With the flag set, a height of 0 is replaced by 1000 mm, to go with the width that
  // getmmWindowWidth derives from the area.
  int getmmWindowHeight(bool ReturnSqrRootOfAreaIfZero) const;
  int getmmWindowWidth(bool ReturnSqrRootOfAreaIfZero) const;
  // Gives the name of the glazing, not the value of Name().
  QString getzGlassElementName(bool AddDash, bool AddOrientation) const;

  // The identifiers and angles of this group are public and unchecked, and no method of this class
  // reads them.
  QString IESRoomID;
  QString IESAdjCondition;
  QString IESElementID;
  double zIESAzimuth = 0; // [degrees]
  double IESSlope = 0;    // [degrees]

  double Area() const { return FArea; } // [m2]
  // An area that AcceptArea turns down leaves the old one in place. Stored width and height are
  // not adjusted to a new area.
  void SetArea(double value) {
    if (AcceptArea(value, "opening"))
      FArea = value;
  }
  double CostPer() const { return FCostPer; }
  void SetCostPer(double value) { FCostPer = value; }
  const QString &Description() const { return FDescription; }
  void SetDescription(const QString &value) { FDescription = value; }
  NewBuildingOrientations FaceOfBuilding() const { return FFaceOfBuilding; }
  void SetFaceOfBuilding(NewBuildingOrientations value) {
    if (AcceptSapOrdinal<NewBuildingOrientations>(value, "building face"))
      FFaceOfBuilding = value;
  }
  bool MarkedForDeletion() const { return FMarkedForDeletion; }
  // Just records the mark; nothing in this class acts on it, and the area and heat loss of a
  // marked opening are still reported in full.
  void SetMarkedForDeletion(bool value) { FMarkedForDeletion = value; }
  int Overshading() const { return FOvershading; }
  void SetOvershading(int value) { FOvershading = value; }
  double RooflightPitch() const { return FRooflightPitch; } // [degrees]
  void SetRooflightPitch(double value) { FRooflightPitch = value; }
  int SortFall_id() const { return FSortFall_id; }
  void SetSortFall_id(int value) { FSortFall_id = value; }
  int WindowSize() const { return FWindowSize; }
  void SetWindowSize(int value) { FWindowSize = value; }
  int zmmHeigh() const { return FzmmHeigh; } // [mm]
  void SetzmmHeigh(int value) { FzmmHeigh = value; }
  const QString &Name() const { return FName; }
  void SetName(const QString &value) { FName = value; }
  // Not owned: the dwelling's opening-type list owns it.
  TSAP10_OpeningType *SAP10_OpeningType() const { return FSAP10_OpeningType; }
  // Accepts null, which makes U-values 0 and the name empty. Before an opening type is destroyed,
  // the openings that use it must be pointed elsewhere or set to null.
  void SetSAP10_OpeningType(TSAP10_OpeningType *value) { FSAP10_OpeningType = value; }
  int mmWide() const { return FmmWide; } // [mm]
  void SetmmWide(int value) { FmmWide = value; }

private:
  double FArea = 0;
  double FCostPer = 0;
  QString FDescription;
  NewBuildingOrientations FFaceOfBuilding = id_UndefinedNewBuildingOrientation;
  bool FMarkedForDeletion = false;
  // The constructors set this themselves: a blank opening gets 2, so the 0 here does not survive.
  int FOvershading = 0;
  double FRooflightPitch = 0;
  int FSortFall_id = 0;
  int FWindowSize = 0;
  int FzmmHeigh = 0;
  QString FName;
  TSAP10_OpeningType *FSAP10_OpeningType = nullptr;
  int FmmWide = 0;
};

// One row of the default table: a combined glazing type with U-values for two frame groups and
// three gaps. There are no setters, so a row keeps the figures it was built with.
class TSAP10_DefaultUvalueObject {
public:
  TSAP10_DefaultUvalueObject(TSAP_10_GlazingTypeFull type, double woodOrPVC6mm,
                             double woodOrPVC12mm, double woodOrPVC16mmOrMore, double metal6mm,
                             double metal12mm, double metal16mmOrMore);

  TSAP_10_GlazingTypeFull SAP_10_GlazingTypeFull() const { return FSAP_10_GlazingTypeFull; }
  double WoodOrPVC6mm() const { return FWoodOrPVC6mm; }
  double WoodOrPVC12mm() const { return FWoodOrPVC12mm; }
  double WoodOrPVC16mmOrMore() const { return FWoodOrPVC16mmOrMore; }
  double Metal6mm() const { return FMetal6mm; }
  double Metal12mm() const { return FMetal12mm; }
  double Metal16mmOrMore() const { return FMetal16mmOrMore; }

private:
  TSAP_10_GlazingTypeFull FSAP_10_GlazingTypeFull;
  double FWoodOrPVC6mm;
  double FWoodOrPVC12mm;
  double FWoodOrPVC16mmOrMore;
  double FMetal6mm;
  double FMetal12mm;
  double FMetal16mmOrMore;
};

// The default window U-values [W/m2K] the opening-type dialog offers.
class TSAP10_GetDefaultUvalue {
public:
  TSAP10_GetDefaultUvalue();
  // 0 when the gap is ggtNone or no row matches.
  double GetDefaultUvalue(TSAP_10_GlazingTypeFull aSAP_10_GlazingTypeFull, bool isMetalFrame,
                          TSAP10_GlazingGapType SelAirGap) const;
  // Gives read access to the rows, in table order. The reference and the rows belong to this
  // object and end with it.
  const std::vector<std::unique_ptr<TSAP10_DefaultUvalueObject>> &Items() const { return FItems; }

private:
  std::vector<std::unique_ptr<TSAP10_DefaultUvalueObject>> FItems;
};

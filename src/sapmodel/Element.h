#pragma once
// A building element of a dwelling of any SAP version: its kind, areas, U-value, the
// resistance of an adjoining unheated space, perimeter, heat capacity and the openings in it.

#include "GlassElementSap10.h"
#include "OwnedStringList.h"
#include "Sap_Var.h"

#include <QString>
#include <cstdint>

enum ElementTypes : std::uint8_t {
  id_UndefinedElementType,
  id_PitchedRoofsInsuBetweenJoist,
  id_ExposedWall,
  id_GroundFloor,
  id_OldSemiExposedWall,
  id_OldSemiExposedFloor,
  id_ExposedFloor,
  id_Skillingzz,
  id_FlatRoofz,
  id_PitchedRoofsIntegratedInsulation,
  id_PitchedRoofsInsuBetweenRafters,
  id_VehicelDoorsz,
  id_BasementWallV98SAP,
  id_BasementFloorV98SAP,
  id_PartyWall,
  id_PartyFloor,
  id_PartyCeiling,
  id_InternalWall,
  id_InternalFloor,
  id_InternalCeiling,
};
template <> inline constexpr int SapEnumCount<ElementTypes> = 20;

// The openings of an element; each entry's object is an opening, owned by the list.
using TGlassCollection = TOwnedStringList<TGlassElementBase>;

class TElement {
public:
  TElement(ElementTypes NewElementType, double NewUvalue, double NewArea, double NewUvalueFactor,
           double NewPerimeter, const QString &NewDescription, double NewCostPer,
           const QString &NewUvalueFileName, int NewDateStamp, int Dummy, int NewSortFall_id,
           bool NewElementAreasAreGross, bool NewCurtainWall,
           const QString &NewElementHeatCapConstruction, double NewHeatCap, int NewPartyWallTypeID,
           int NewRelativeStorey, const QString &NewGUID, const QString &NewLinkedGUID);
  ~TElement();
  TElement(const TElement &) = delete;
  TElement &operator=(const TElement &) = delete;

  static TElement *NewUndefinedElement(bool NewElementAreasAreGross);

  void ClearGlassElements();
  void FreeGlassElements();

  double getUvalue() const;
  void SetUvalue(double value) { PrivateUvalue = value; }
  void SetArea(double value) {
    if (AcceptArea(value, "element"))
      zArea = value;
  }
  void SetThermalResOfUnheatedSpace(double value) { ThermalResOfUnheatedSpace = value; }
  void SetPerimeter(double value) { Perimeter = value; }
  double getUserEnteredArea() const { return zArea; }
  double getThermalResOfUnheatedSpace() const { return ThermalResOfUnheatedSpace; }
  double getPerimeter() const { return Perimeter; }

  double GetOwnedGlazedArea() const;
  double getNetArea() const;
  double getGrossArea() const;
  // 1 / (1 / U + Ru) [W/m2K]
  double getFactoredUvalue() const;
  double getUA() const;
  double getFactoredUA() const;
  double getHeatCapA() const; // [kJ/K]
  double getTotalCost() const;
  QString getElementName() const;
  void ChangeDescription(const QString &NewDescription) { Description = NewDescription; }

  bool isPartyElement() const;
  bool isInternalElement() const;
  bool isExposedSurfaceElement() const;
  QString getBoxNumber() const;
  int GetPropNotiNum() const;
  bool IsChecklistKeyFeature() const;
  bool IsChecklistKeyFeature99(int SAPVersion, Countries Country) const;

  ElementTypes ElementType = id_UndefinedElementType;
  QString IES_DFAFileElementID;
  QString IESRoomID;
  QString IESAdjCondition;
  QString IESElementID;
  double IESAzimuth = 0; // [degrees]
  double IESSlope = 0;   // [degrees]
  // Nil only after FreeGlassElements.
  TGlassCollection *GlassCollection = nullptr;
  QString Description;
  QString SAP_Name;
  bool CurtainWall = false;
  std::int32_t PartyWallTypeID = 0;
  std::int32_t RelativeStorey = 0;
  QString GUID;
  QString LinkedGUID;

private:
  double PrivateUvalue = 0; // [W/m2K]

public:
  double zArea = 0;                     // [m2] gross or net as ElementAreasAreGross says
  double ThermalResOfUnheatedSpace = 0; // [m2K/W]
  double Perimeter = 0;                 // [m]
  std::int32_t SortFall_id = -1;
  double CostPer = 0;
  QString UvalueFileName;
  QString UvalueTConstructionName;
  std::int32_t zDateStamp = 0;
  bool ElementAreasAreGross = false;
  QString ElementHeatCapConstruction;
  double HeatCap = 0;      // [kJ/m2K]
  double HeatCapBelow = 0; // [kJ/m2K]
};

// A new GUID in registry form with braces.
QString NewGuidString();

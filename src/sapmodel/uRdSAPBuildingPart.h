#pragma once
// The reduced-data building parts of an existing dwelling, which the EPC XML reader takes from
// documents of other software (report type 2) and the SAP 10 and SAP 2009/2012 dwellings own:
// one record per building part with its storeys and rooms in the roof, each list sorted by its
// four-digit key and refusing a duplicate key.

#include "OwnedStringList.h"
#include "Sap_Var.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <stdexcept>

// A wall of a building part that has no row in the wall-thickness table the program holds.
class ERdSAPWallThicknessError : public std::range_error {
public:
  using std::range_error::range_error;
};

class TrdSAPFloorDimension {
public:
  std::int32_t Floor = 0;
  std::int32_t FloorConstruction = 0;
  std::int32_t FloorInsulation = 0;
  double TotalFloorArea = 0;    // [m2]
  double HeatLossPerimeter = 0; // [m]
  double RoomHeight = 0;        // [m]
};

class TrdSAPRoomInRoof {
public:
  double FloorArea = 0; // [m2]
  std::int32_t Insulation = 0;
  std::int32_t RoofInsulationThickness = 0;
  QChar ConstructionAgeBand;
  bool RoofRoomConnected = false;
};

class TrdSAPBuildingPart {
public:
  // The wall thickness [mm] in that country: the measured one, else the table value by wall
  // construction (as built or insulated) and age band, with the Scottish additions for stone
  // and cob. The table holds the as-built rows of stone and solid brick walls only: any other
  // row raises ERdSAPWallThicknessError, and an age band before "A" std::out_of_range.
  int getmmWallThickness(Countries CountryToUse) const;

  QChar ConstructionAgeBand;
  std::int32_t BuildingPartNumber = 0;
  QString Identifier;
  QString FlatRoofInsulationThickness;
  QString RoofInsulationLocation;
  QString RoofInsulationThickness;
  std::int32_t RoofConstruction = 0;
  double RoofUvalue = 0;
  bool RoofUvalueKnown = false;
  std::int32_t WallConstruction = 0;
  std::int32_t WallInsulationType = 0;
  std::int32_t mmWallThickness = 0;
  bool WallThicknessMeasured = false;
  bool WallDryLined = false;
  double WallUvalue = 0;
  bool WallUvalueKnown = false;
  QString WallInsulationThickness;
  std::int32_t FloorHeatLoss = 0;
  std::int32_t FloorConstruction = 0;
  QString FloorInsulationThickness;
  double FloorUvalue = 0;
  bool FloorUvalueKnown = false;

  TOwnedStringList<TrdSAPFloorDimension> rdSAPFloorDimensions{true, TDuplicates::dupError};
  TOwnedStringList<TrdSAPRoomInRoof> rdSAPRoomInRoofs{true, TDuplicates::dupError};
};

// The dwelling's list, under the building part number as four digits; owns the parts.
using TrdSAPBuildingParts = TOwnedStringList<TrdSAPBuildingPart>;

#pragma once
// Enumerations, name tables and small region helpers of the U-value model. The ordinals are
// stored in project files and construction JSON files, so their order never changes.

#include "uLayerTypes.h"

#include <QString>
#include <QStringList>
#include <array>

enum UValueRegions : int {
  id_UK_UvalueRegion = 0,
  id_Ireland_UvalueRegion,
  id_Australia_UvalueRegion,
  id_NewZealand_UvalueRegion,
  id_Asia_UvalueRegion,
  id_MiddleEast_UvalueRegionz,
  id_Europe_UvalueRegion,
};

enum UElementTypes : int {
  id_UndefinedUElementType = 0,
  id_UFlatRoof,
  id_UWall,
  id_UFloor,
  id_UPitchedRoofz,
  id_UCathRoof,
  id_USuspendedGroundFloor,
  id_USolidGroundFloorz,
  id_BasementWall,
  id_BasementFloor,
  id_BRE443PitchedRoofInsulationAtCeilingz,
  id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz,
};

enum ExposureTypes : int {
  id_UndefinedExposureType = 0,
  id_ShelteredExp,
  id_NormalExp,
  id_ExposedExp
};

enum Emmissivitys : int { NoEmmissivity = 0, HighEmmissivity, LowEmmissivity };

enum GroundFloorCalcMethods : int { id_DontKnowCalcMethod = 0, id_LengthBreadth, id_PerimeterArea };

enum GroundFloorTypes : int {
  id_DontKnowFloorType = 0,
  id_SolidFloor,
  id_BeamAndBlockFloor,
  id_SupendedFloor,
};

enum EdgeInsulationTypes : int {
  id_HorizEdgeInsulation = 0,
  id_VertEdgeInsulation,
  id_NoEdgeInsulation
};

enum LoftHatchInsulationTypes : int {
  id_NoLoftHatch = 0,
  id_UninsulatedLoftHatch,
  id_25mmLoftHatchInsulation,
  id_50mmLoftHatchInsulation,
};

enum RoofConstructionTypes : int {
  id_UndefinedRoofConstructionType = 0,
  id_TiledRoofNoFelt,
  id_SheetedRoofOverUnderlay,
  id_SheetedRoofOverCladding,
  id_RoofLinedWithBoardsAndFelt,
};

enum RailAndBracketTypes : int { id_UndefineRailAndBracketType = 0, id_BracketType, id_RailType };

enum AuzVentedGroundFloorTypes : int { id_UndefinedVented = 0, id_NonVented, id_Vented };

enum AuzEmmGroundFloorCavityTypes : int {
  id_UndefinedAuzEmmGroundFloorCavity = 0,
  id_LowEmmGroundFloorCavity,
  id_HighEmmGroundFloorCavity,
};

enum TaperTypes : int {
  id_RectArea = 0,
  id_TriangThickAtApex,
  id_TriangThinAtApexz,
  id_SumpGullyFlatArea
};

enum ConstructionSteelFlangeWidths : int {
  id_SteelFlangNotLessThan50mm = 0,
  id_SteelFlangNotLessThan80mm
};

enum ConstructionSteelFrameTypes : int {
  id_NotSteelFrame = 0,
  id_WarmSteelFrame,
  id_ColdOrHybridSteelFrame,
};

// Heat-flow direction passed to every resistance getter and calculation step.
enum AustralianHeatflowInOutTypes : int { id_ReturnUK = 0, id_Outwardz, id_Inwardz };

// Display names indexed by the enumeration values.
extern const std::array<QString, 12> UElementTypeNames;
extern const std::array<QString, 3> EmmissivityNames;
extern const std::array<QString, 4> GroundFloorTypeNames;
extern const std::array<QString, 3> EdgeInsulationTypeNames;
extern const std::array<QString, 4> LoftHatchInsulationNames;
extern const std::array<QString, 7> UValueRegionNames;
extern const std::array<QString, 8> BuildingUseNames;
extern const std::array<QString, 12> MonthShortNames;
// Entry 0 is the empty name.
extern const std::array<QString, 5> AuzInsulationTypeNames;

bool RegionUsesInwardOutward(int region);
bool RegionIsAustralasia(int region);
// 1 = UK, Ireland, Asia, Europe; 2 = Australia and Middle East; 3 = New Zealand.
int RegionSurfaceResistanceSet(int region);

// Floors run from the inside down: index 0 is the inside surface.
bool ElementIsFloor(int element);
// Ground floors and basements (element types 6 to 9).
bool ElementIsGroundFloor(int element);
// Pitched roofs whose layers up to a loft space are slope-corrected (4 and 11).
bool ElementIsPitchedRoof(int element);

// Position (1..5) of the last equal entry of AuzInsulationTypeNames, -1 when none.
int AuzInsulationTypeIndex(const QString &text);
// Resistance decrease per K offered by the material editor for an insulation type.
double AuzInsulationTypeFactor(const QString &text);

// Monthly climate: 12 temperatures [°C] followed by 12 relative humidities [%].
using ConditionArray = std::array<double, 24>;

// [slot 1..10][0 material, 1 bridge], numbered from 1 as the element pages show them.
struct TMaterialArray {
  std::array<double, 20> Values{};
  double &operator()(int slot, int material) { return Values[(slot - 1) * 2 + material]; }
  double operator()(int slot, int material) const { return Values[(slot - 1) * 2 + material]; }
};

// Path values 1..1024.
struct TBridgeReals {
  std::array<double, 1024> Values{};
  double &operator[](int index) { return Values[index - 1]; }
  double operator[](int index) const { return Values[index - 1]; }
};

class TTaperedArea {
public:
  TTaperedArea() = default;

  TaperTypes TaperType = id_RectArea;
  QString TaperDescription;
  double mmTaperThickness = 0; // [mm]
  double TaperArea = 0;        // [m2]
  double mmTaperMinThickness = 0;
  double TaperLambda = 0;
  double TaperUvalue = 0; // result
  double UA = 0;          // result
};

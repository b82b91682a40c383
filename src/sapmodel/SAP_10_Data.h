/*
 * Holds the SAP 10 inputs of one dwelling, with three kinds of lifetime in one object: lists and
 * sub-records it owns, a raw pressure-test pointer it also frees, and bare references to
 * reference-table entries that have to outlive it. The enum setters of the shower outlet and the
 * pressure test go through AcceptSapOrdinal and keep the old value when it refuses, while the
 * record's public data members take whatever is assigned. Fields() presents the members as a table
 * for code that handles them generically. The record cannot be copied as an object; CloneSap10Data
 * carries inputs from one existing record to another.
 */
#pragma once
// The SAP 10 input record of a dwelling with its small records (lighting, shower outlets,
// wind turbines, special features, pressure test, hydro data, SAP 10.3 flags), and the fixed
// list of heating and fuel types.

#include "GlassElementSap10.h"
#include "OwnedStringList.h"
#include "RecordFields.h"
#include "SapInputChecks.h"
#include "Sap_Var.h"
#include "uSapModelSeams.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Entries of the SAP 10 reference tables (not owned by the record), and community heating.
class TSap10Fuel;
class TSAP10HeatingGroup;
class TSAP10HeatingSystem;
class TSAP10ControlType;
class TCommunityHeatingSystem;

// SAP_10_2 is 0 and is what a new record starts with.
enum TSAP10_Version : std::uint8_t { SAP_10_2, SAP_10_3 };

// The compass points run clockwise from north in steps of 45 degrees, so for values 1 to 8 the
// bearing is (value - 1) * 45: std_South is 5, giving 180, and std_NorthWest is 8, giving 315.
// std_None (0) and std_Horizontal (9) have no bearing and must be handled before such a sum. The
// photovoltaic direction fields of TSAP_10_Data use this type as well as the solar tank.
enum TSAP10SolarTankDirections : std::uint8_t {
  std_None,
  std_North,
  std_NorthEast,
  std_East,
  std_SouthEast,
  std_South,
  std_SouthWest,
  std_West,
  std_NorthWest,
  std_Horizontal,
};

enum TSolarServiceProvision : std::uint8_t {
  sspNone,
  sspSpaceAndWaterHeating,
  sspSpaceHeatingOnly,
  sspWaterHeatingOnly,
};

enum TShowerOutletType : std::uint8_t {
  sotNone,
  sotVentedHotWaterSystem,
  sotVentedHotWaterSystemAndPump,
  sotUnventedHotWaterSystem,
  sotInstantaneousElectricShower,
  sotPartG2015Compliant,
};

enum TConnectedToWWHRS : std::uint8_t {
  ctwNone,
  ctwInstantaneousWWHRS1,
  ctwInstantaneousWWHRS2,
  ctwStorageWWHRS,
};

// One value stands for a combination that TPressureTest keeps as three separate fields. The type
// is therefore only an argument of SetSapPressureTestCode; no field in this header stores it.
enum TSapPressureTestCode : std::uint8_t {
  sptcNone,
  sptcYesNewDwellingValueMeasuredInThisDwelling,
  sptcYesNewDwellingDesignValue,
  sptcNoTestValueAssumedForCalculationNewDwelling,
  sptcNoTestSapAlgorithmUsedExistingDwelling,
  sptcAverageForOtherDwellingsOfTheSameTypeNewDwelling,
  sptcYesExistingDwelling,
  sptcYesMeasuredValueLowPressurePulse,
};

enum TQelPressureCode : std::uint8_t { qecNone, qecQ50, qecQ4 };

// Each count is the number of enumerators, and since they run from 0 without gaps the highest
// valid value is the count minus one: 10 directions means 0 to 9. Adding an enumerator above means
// raising its count here too, as the compiler does not link the two.
template <> inline constexpr int SapEnumCount<TSAP10_Version> = 2;
template <> inline constexpr int SapEnumCount<TSAP10SolarTankDirections> = 10;
template <> inline constexpr int SapEnumCount<TSolarServiceProvision> = 4;
template <> inline constexpr int SapEnumCount<TShowerOutletType> = 6;
template <> inline constexpr int SapEnumCount<TConnectedToWWHRS> = 4;
template <> inline constexpr int SapEnumCount<TSapPressureTestCode> = 8;
template <> inline constexpr int SapEnumCount<TQelPressureCode> = 3;

class TSAP_10_Lighting {
public:
  // The arguments run name, power, efficacy, number. Power and number of outlets are both int, so
  // swapping them compiles without an error and gives a wrong row.
  TSAP_10_Lighting(const QString &aName, int aPower, double aEfficacy, int aNumber)
      : FEfficacy(aEfficacy), FName(aName), FNumberOfOutlets(aNumber), FPower(aPower) {}

  double Efficacy() const { return FEfficacy; } // [lm/W]
  void SetEfficacy(double value) { FEfficacy = value; }
  const QString &Name() const { return FName; }
  void SetName(const QString &value) { FName = value; }
  int NumberOfOutlets() const { return FNumberOfOutlets; }
  void SetNumberOfOutlets(int value) { FNumberOfOutlets = value; }
  int Power() const { return FPower; } // [W]
  void SetPower(int value) { FPower = value; }

private:
  double FEfficacy;
  QString FName;
  int FNumberOfOutlets;
  int FPower;
};

class TSAP_10_ShowerOutlet {
public:
  // The two enum values are stored as given, without the range check their setters make, so a
  // caller that converts raw numbers has to check them first. Power comes before flow rate in the
  // arguments although the fields are declared the other way round; both are int, so a swap goes
  // unnoticed by the compiler.
  TSAP_10_ShowerOutlet(TShowerOutletType aShowerType, TConnectedToWWHRS aShowerWWHRS, int aPower,
                       int aFlowRate)
      : FShowerType(aShowerType), FFlowRate(aFlowRate), FPower(aPower), FShowerWWHRS(aShowerWWHRS) {
  }

  TShowerOutletType ShowerType() const { return FShowerType; }
  // An enum with a fixed underlying type can hold numbers that match no enumerator, for instance 9
  // cast from a file. When the check refuses the value, the outlet keeps its former type; there is
  // no return value, so a caller that needs to know must read the type back.
  void SetShowerType(TShowerOutletType value) {
    if (AcceptSapOrdinal<TShowerOutletType>(value, "shower outlet"))
      FShowerType = value;
  }
  int FlowRate() const { return FFlowRate; }
  void SetFlowRate(int value) { FFlowRate = value; }
  int Power() const { return FPower; }
  void SetPower(int value) { FPower = value; }
  TConnectedToWWHRS ShowerWWHRS() const { return FShowerWWHRS; }
  void SetShowerWWHRS(TConnectedToWWHRS value) {
    if (AcceptSapOrdinal<TConnectedToWWHRS>(value, "shower WWHRS"))
      FShowerWWHRS = value;
  }

private:
  TShowerOutletType FShowerType;
  int FFlowRate;
  int FPower;
  TConnectedToWWHRS FShowerWWHRS;
};

class TSapWindTurbine {
public:
  TSapWindTurbine(double aHubHeight, double aRotorDiameter)
      : FHubHeight(aHubHeight), FRotorDiameter(aRotorDiameter) {}

  double HubHeight() const { return FHubHeight; } // [m]
  void SetHubHeight(double value) { FHubHeight = value; }
  double RotorDiameter() const { return FRotorDiameter; } // [m]
  void SetRotorDiameter(double value) { FRotorDiameter = value; }

private:
  double FHubHeight;
  double FRotorDiameter;
};

// One special feature with its energy, fuel and emission figures, zero until set. The fuels are
// plain int codes here, unlike the TSap10Fuel references of the dwelling record.
class TSpecialFeature {
public:
  const QString &Description() const { return FDescription; }
  void SetDescription(const QString &value) { FDescription = value; }
  double EnergySaved() const { return FEnergySaved; } // [kWh/year]
  void SetEnergySaved(double value) { FEnergySaved = value; }
  double EnergyUsed() const { return FEnergyUsed; } // [kWh/year]
  void SetEnergyUsed(double value) { FEnergyUsed = value; }
  int FuelTypeSaved() const { return FFuelTypeSaved; }
  void SetFuelTypeSaved(int value) { FFuelTypeSaved = value; }
  int FuelTypeUsed() const { return FFuelTypeUsed; }
  void SetFuelTypeUsed(int value) { FFuelTypeUsed = value; }
  double EmissionsCreated() const { return FEmissionsCreated; }
  void SetEmissionsCreated(double value) { FEmissionsCreated = value; }
  double EmissionsSaved() const { return FEmissionsSaved; }
  void SetEmissionsSaved(double value) { FEmissionsSaved = value; }
  bool AirChangeRatesUsed() const { return FAirChangeRatesUsed; }
  // The flag and the monthly rates are independent: setting a rate does not turn the flag on, and
  // clearing the flag leaves the rates stored.
  void SetAirChangeRatesUsed(bool value) { FAirChangeRatesUsed = value; }
  // Month 1 (January) to 12 (December).
  double AirChangeRate(int month) const { return FAirChangeRates.at(month - 1); }
  // Month 1 goes to index 0 and month 12 to index 11. The at() call throws std::out_of_range for
  // other months: 13 gives index 12, and 0 gives -1, which becomes a huge unsigned index.
  void SetAirChangeRate(int month, double value) { FAirChangeRates.at(month - 1) = value; }

private:
  QString FDescription;
  double FEnergySaved = 0;
  double FEnergyUsed = 0;
  int FFuelTypeSaved = 0;
  int FFuelTypeUsed = 0;
  double FEmissionsCreated = 0;
  double FEmissionsSaved = 0;
  bool FAirChangeRatesUsed = false;
  std::array<double, 12> FAirChangeRates{}; // FAirChangeRateJan .. FAirChangeRateDec
};

// Owns the special features of a dwelling; adding and removing is done directly on the list that
// Items() returns.
class TSpecialFeaturesObject {
public:
  std::vector<std::unique_ptr<TSpecialFeature>> &Items() { return FItems; }
  const std::vector<std::unique_ptr<TSpecialFeature>> &Items() const { return FItems; }
  // Destroys the features along with the list entries, so pointers taken from Items() earlier must
  // not be used afterwards.
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TSpecialFeature>> FItems;
};

class TPressureTest {
public:
  // Copies into this object and leaves the argument alone, so the target test must already exist.
  void Clone(const TPressureTest &aPressureTest);

  bool AsDesigned() const { return FAsDesigned; }
  void SetAsDesigned(bool value) { FAsDesigned = value; }
  PressTestsV98 PressTestType() const { return FPressTestType; }
  // A refused value leaves the source as it was, as in SetPressureCode. The two setters act on
  // their own field only; use SetSapPressureTestCode when source, code and design flag have to
  // change together.
  void SetPressTestType(PressTestsV98 value) {
    if (AcceptSapOrdinal<PressTestsV98>(value, "pressure test source"))
      FPressTestType = value;
  }
  TQelPressureCode PressureCode() const { return FPressureCode; }
  void SetPressureCode(TQelPressureCode value) {
    if (AcceptSapOrdinal<TQelPressureCode>(value, "pressure test"))
      FPressureCode = value;
  }
  bool SmallDevelopmentNoPressureTesting() const { return FSmallDevelopmentNoPressureTesting; }
  void SetSmallDevelopmentNoPressureTesting(bool value) {
    FSmallDevelopmentNoPressureTesting = value;
  }

  // Sets pressure code, source and design flag from the combined code; an unknown code
  // changes nothing and is reported.
  void SetSapPressureTestCode(TSapPressureTestCode Value);
  // The code written to the EPC XML.
  int GetSapPressureTestCode(int aXMLSAPDataTypeInt) const;

private:
  // A new test is undefined throughout: no pressure code, no source, and both flags false.
  bool FAsDesigned = false;
  PressTestsV98 FPressTestType = id_UndefinedSourceOfQ50;
  TQelPressureCode FPressureCode = qecNone;
  bool FSmallDevelopmentNoPressureTesting = false;
};

// The months are separate members and not an array, so code that walks the year has to name each
// one; there is no access by month number as in TSpecialFeature.
struct THydroMonthData {
  double Jan = 0, Feb = 0, Mar = 0, Apr = 0, May = 0, Jun = 0;
  double Jul = 0, Aug = 0, Sep = 0, Oct = 0, Nov = 0, Dec = 0;
};

// Nothing in this header ties these flags to SAP10_Version: a SAP_10_2 record has them too, and
// changing the version does not reset them.
struct TSAP_10_3_Data {
  bool PartOCoolingRequired = false;
  bool HeatNetworkSleeved = false;
  bool HeatNetworkCommunityHeating = false;
};

// A code with its display name, fixed at construction since there are no setters.
class THeatingType {
public:
  THeatingType(int aCode, const QString &aName) : FCode(aCode), FName(aName) {}
  int Code() const { return FCode; }
  const QString &Name() const { return FName; }

private:
  int FCode;
  QString FName;
};

// The fixed heating and fuel types of the SAP 10 editor and the product browser.
class THeatingTypesList {
public:
  // The entries can only be put in during construction or by the class itself, because Items()
  // hands out a const list.
  THeatingTypesList();
  const TOwnedStringList<THeatingType> &Items() const { return FItems; }
  // -1 when no entry has the name.
  int GetHeatingCodeFromName(const QString &aName) const;
  // "Unknown heating code %d" when no entry has the code.
  QString GetHeatingTypeFromCode(int aCode) const;

private:
  TOwnedStringList<THeatingType> FItems;
};

class TSAP_10_Data {
public:
  TSAP_10_Data();
  // Defined out of line because the record holds std::unique_ptr members to types that are only
  // declared here, such as TCommunityHeatingSystem; destroying them needs the complete types.
  // FPressTest is a raw pointer and has to be freed explicitly.
  ~TSAP_10_Data();
  // A member-wise copy would leave two records holding the same raw FPressTest, and both would
  // free it. CloneSap10Data is the way to duplicate inputs; declaring the copy deleted also means
  // there is no move, so records are passed by reference or pointer.
  TSAP_10_Data(const TSAP_10_Data &) = delete;
  TSAP_10_Data &operator=(const TSAP_10_Data &) = delete;

  // Every data member, in declaration order.
  static std::span<const TRecordField<TSAP_10_Data>> Fields();

  // Nil while the calculation module provides no result records.
  TCalcItem *CalcItem() const { return FCalcItem.get(); }
  std::vector<std::unique_ptr<TSAP_10_Lighting>> &Lighting() { return FLighting; }
  const std::vector<std::unique_ptr<TSAP_10_Lighting>> &Lighting() const { return FLighting; }
  std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>> &ShowerOutlets() { return FShowerOutlets; }
  const std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>> &ShowerOutlets() const {
    return FShowerOutlets;
  }
  std::vector<std::unique_ptr<TSapWindTurbine>> &SapWindTurbines() { return FSapWindTurbines; }
  int FlatLevel() const { return FFlatLevel; }
  void SetFlatLevel(int value) { FFlatLevel = value; }
  // Hands out a modifiable test even from a const record, so a const reference to the dwelling
  // does not protect its pressure test.
  TPressureTest *PressTest() const { return FPressTest; }
  // Stores the reference and frees nothing; the record frees the test it holds at the end.
  void SetPressTest(TPressureTest *value) { FPressTest = value; }
  TSap10Fuel *PrimeFuel() const { return FPrimeFuel; }
  void SetPrimeFuel(TSap10Fuel *value) { FPrimeFuel = value; }
  TSAP10HeatingGroup *PrimeHeatingGroup() const { return FPrimeHeatingGroup; }
  void SetPrimeHeatingGroup(TSAP10HeatingGroup *value) { FPrimeHeatingGroup = value; }
  // The referenced system, else the blank one.
  TSAP10HeatingSystem *GetPrimeHeatingSystem() const;
  // Passing null is allowed and makes GetPrimeHeatingSystem answer with the blank system. The
  // group and the fuel are separate references that this call does not touch, so the caller keeps
  // the three consistent.
  void SetPrimeHeatingSystem(TSAP10HeatingSystem *value) { FPrimeHeatingSystem = value; }
  std::vector<std::unique_ptr<TSAP10_OpeningType>> &SAP10_OpeningTypes() {
    return FSAP10_OpeningTypes;
  }
  const std::vector<std::unique_ptr<TSAP10_OpeningType>> &SAP10_OpeningTypes() const {
    return FSAP10_OpeningTypes;
  }
  TSap10Fuel *SecondaryFuel() const { return FSecondaryFuel; }
  void SetSecondaryFuel(TSap10Fuel *value) { FSecondaryFuel = value; }
  TSAP10HeatingGroup *SecondHeatingGroup() const { return FSecondHeatingGroup; }
  void SetSecondHeatingGroup(TSAP10HeatingGroup *value) { FSecondHeatingGroup = value; }
  TSAP10HeatingSystem *GetSecondHeatingSystem() const;
  void SetSecondHeatingSystem(TSAP10HeatingSystem *value) { FSecondHeatingSystem = value; }
  TSpecialFeaturesObject *SpecialFeatures() const { return FSpecialFeatures.get(); }
  bool KnownThermalBridgeDetails() const { return FKnownThermalBridgeDetails; }
  void SetKnownThermalBridgeDetails(bool value) { FKnownThermalBridgeDetails = value; }
  TSAP10HeatingSystem *BlankHeatingSystem() const { return FBlankHeatingSystem.get(); }

  bool GetIsHeatPump() const;
  // A second name for GetIsHeatPump; the database variants below are paired in the same way, so
  // behaviour is changed in the Get method only.
  bool IsHeatPump() const { return GetIsHeatPump(); }
  bool GetisHeatPumpFromDatabase() const;
  bool isHeatPumpFromDatabase() const { return GetisHeatPumpFromDatabase(); }
  bool isMicroCHP() const;
  bool GetisMicroCHPOrHeatPumpFromDatabase() const;
  bool isMicroCHPOrHeatPumpFromDatabase() const { return GetisMicroCHPOrHeatPumpFromDatabase(); }
  bool isElectricBoilers() const;
  bool isCPSUBoiler() const;
  bool isSolidFuelBoiler() const;
  bool isGasOrOilerBoiler() const;
  QString GetSAP10Version() const;
  int SourceOfBoilerEffsToXML() const;

  // Empties the lighting, shower-outlet, wind-turbine and opening-type lists (freeing items).
  void ClearLists();

  // From here the inputs are public members without setters, so no range check runs on assignment.
  // Since Fields() lists every member in declaration order, one added here needs its row at the
  // matching place in that table, and CloneSap10Data carries it over only if the row is marked as
  // copied.
  TSAP_10_3_Data SAP_10_3_Data;
  TSAP10_Version SAP10_Version = SAP_10_2;
  // The product database revision the dwelling's document was read with; written back when no
  // product database file is loaded to give its own.
  QString PCDFRevisionNumber;
  std::int32_t NoOfStoreysInBlock = 0;
  std::int32_t BlockedChimneys = 0;
  // Five kinds of opening are each held as three counts, the plain name, Secondary and Other;
  // BlockedChimneys above is a single count.
  std::int32_t OpenChimneys = 0;
  std::int32_t OpenChimneysSecondary = 0;
  std::int32_t OpenChimneysOther = 0;
  std::int32_t OpenFlues = 0;
  std::int32_t OpenFluesSecondary = 0;
  std::int32_t OpenFluesOther = 0;
  std::int32_t ChimneysFluesClosed = 0;
  std::int32_t ChimneysFluesClosedSecondary = 0;
  std::int32_t ChimneysFluesClosedOther = 0;
  std::int32_t FluesToSolidFuelBoiler = 0;
  std::int32_t FluesToSolidFuelBoilerSecondary = 0;
  std::int32_t FluesToSolidFuelBoilerOther = 0;
  std::int32_t FluesToOtherHeater = 0;
  std::int32_t FluesToOtherHeaterSecondary = 0;
  std::int32_t FluesToOtherHeaterOther = 0;
  double BatteryCapacity = 0; // [kWh]
  TSAP10SolarTankDirections SAP10SolarTankDirections = std_None;
  TSAP10SolarTankDirections PVDirection1 = std_None;
  TSAP10SolarTankDirections PVDirection2 = std_None;
  TSAP10SolarTankDirections PVDirection3 = std_None;
  TSAP10SolarTankDirections FGHRS_PVDirection = std_None;
  QString CoolingSystemClass;
  bool PvDiverterPresent = false;
  bool HydroConnectedToElectricMeter = false;
  // This and the other int32 inputs below, such as TerrainType and HeatDistribution, hold raw
  // numbers: the type does not limit them, and 0 is just the starting value.
  std::int32_t ColdWaterSource = 0;
  bool WindTurbineConnectedToElectricMeter = false;
  bool GasSmartMeterPresent = false;
  bool ElectricSmartMeterPresent = false;
  bool DwellingExportCapable = false;
  std::int32_t TerrainType = 0;
  std::int32_t HeatDistribution = 0;
  std::int32_t ConservatoryType = 0;
  double MechVentMeasuredSPF = 0;
  std::int32_t CustomSolarPannelPitch = 0;
  SourceOfBoilerEffs SourceOfBoilerEff = id_UndefinedSourceOfBoilerEffs;
  double CollectorLoopEfficiency = 0;
  double IncidenceAngleModifier = 0;
  // Owned.
  std::unique_ptr<TCommunityHeatingSystem> CommunityHeatingSystem_1or3;
  // A separate object from the one above, not an alias of it; two records must not share either,
  // since each std::unique_ptr frees its own.
  std::unique_ptr<TCommunityHeatingSystem> CommunityHeatingSystem_2Only;
  bool MechanicalVentMeasuredInstallation = false;
  bool PrimaryRoomHeatingUseManuSEDBUK = false;
  bool HeatPumpInstalledToMIS = false;
  bool HeatPumpPlantSizeRatioTooLarge = false;
  bool HeatPumpPlantSizeRatioTooSmall = false;
  HotWaterSources HotWaterSource = id_UndefinedHotWaterSource;
  std::int32_t MechVentInsulatedDuctLevel = 0;
  std::int32_t NumberOfBaths = 0;
  THydroMonthData HydroMonthData;
  bool LowestStoreyAreSameAsGroundFloor = false;
  double LowestStoreyArea = 0; // [m2]
  bool IsCommunitySolar = false;
  TSolarServiceProvision SolarServiceProvision = sspNone;
  std::int32_t MechanicalVentDuctPlacement = 0;
  bool PVConnectedToGrid = false;
  // Null means no reference has been set, which differs from pointing at the table entry that
  // ControlTypeNone returns. Test for null before use; there is no blank control type to fall back
  // on here.
  TSAP10ControlType *PrimControlType = nullptr;      // not owned
  TSAP10ControlType *SecondaryControlType = nullptr; // not owned

private:
  TSeamPtr<TCalcItem> FCalcItem;
  std::vector<std::unique_ptr<TSAP_10_Lighting>> FLighting;
  std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>> FShowerOutlets;
  std::vector<std::unique_ptr<TSapWindTurbine>> FSapWindTurbines;
  int FFlatLevel = 0;
  // Raw because SetPressTest swaps the pointer without freeing. To replace the test, read the old
  // pointer, set the new one, then free the old one; the new one must be a heap object that no
  // other record or smart pointer owns.
  TPressureTest *FPressTest = nullptr; // owned
  // These fuel, group and system pointers refer to entries of the loaded tables and are never
  // freed here, so the tables must stay loaded as long as the record uses them.
  TSap10Fuel *FPrimeFuel = nullptr;
  TSAP10HeatingGroup *FPrimeHeatingGroup = nullptr;
  TSAP10HeatingSystem *FPrimeHeatingSystem = nullptr;
  std::vector<std::unique_ptr<TSAP10_OpeningType>> FSAP10_OpeningTypes;
  TSap10Fuel *FSecondaryFuel = nullptr;
  TSAP10HeatingGroup *FSecondHeatingGroup = nullptr;
  TSAP10HeatingSystem *FSecondHeatingSystem = nullptr;
  std::unique_ptr<TSpecialFeaturesObject> FSpecialFeatures;
  bool FKnownThermalBridgeDetails = false;
  // Its blank sub-group points at the undefined group of the application singleton's heating
  // groups, or at a built-in group if those did not exist when it was made. Compare the group's
  // enum value and not its address.
  std::unique_ptr<TSAP10HeatingSystem> FBlankHeatingSystem;
};

// Copies the non-geometry inputs (the copied rows of the field table) from Source: the
// pressure test, lighting rows, shower outlets and community heating as copies of their own,
// the table entries as references.
void CloneSap10Data(TSAP_10_Data &Target, const TSAP_10_Data &Source);

#pragma once
// The dwelling class tree of every SAP version, the interfaces through which
// version-independent code reads a dwelling, the SAP 10 dwelling with its numbered input
// store, defaults and copying, and the accessors of the dwelling the user works on.

#include "Element.h"
#include "OwnedStringList.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "SapInputChecks.h"
#include "SapTablesContext.h"
#include "Sap_Var.h"
#include "uNumberedInputStore.h"
#include "uRdSAPBuildingPart.h"
#include "uSapModelSeams.h"

#include <QString>
#include <QUuid>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TPsivalueCalculation;
class TBaseMultipleDwelling;
class TSAP10MultipleDwelling;

// The dwelling's building elements, sorted by their texts; the list frees the elements.
using TElementCollection = TOwnedStringList<TElement>;

// Objects handed out as interfaces without reference counting: an interface reference
// never owns or frees the object.
class TinterfaceBaseNoRefCount {
public:
  static constexpr std::int32_t E_NOINTERFACE = static_cast<std::int32_t>(0x80004002);

  virtual ~TinterfaceBaseNoRefCount() = default;
  std::int32_t _AddRef() { return -1; }
  std::int32_t _Release() { return -1; }
  // 0 and the interface when the object implements the asked GUID, else E_NOINTERFACE.
  virtual std::int32_t QueryInterface(const QUuid &IID, void **Obj);
};

class ISAP_V98_Dwelling {
public:
  static inline const QUuid IID{"{E1A450C1-79F8-4084-B7A0-5897F9CE9800}"};

  virtual Orientations GetBuildingFaces() const = 0;
  virtual TElementCollection *GetElementCollection() const = 0;
  virtual std::int32_t getSAPVersion() const = 0;
  virtual QString getSAPVersionStr() const = 0;
  virtual TSAP_Data *GetSAP_Data() const = 0;
  virtual void SetBuildingFaces(Orientations Value) = 0;
  virtual void SetElementCollection(TElementCollection *Value) = 0;

protected:
  ~ISAP_V98_Dwelling() = default;
};

class ISAP_V99_Dwelling : public ISAP_V98_Dwelling {
public:
  static inline const QUuid IID{"{FFB600B1-AEFC-4759-9E35-9FF22D5E4CDA}"};

  virtual std::int32_t getAI(int VarToGet) const = 0;
  virtual double getAR(int VarToGet) const = 0;
  virtual QString getAS(int VarToGet) const = 0;
  virtual bool getAB(int VarToGet) const = 0;
  virtual TFGHR *GetFGHRSystem() const = 0;
  virtual void SetAI(int VarToSet, std::int32_t NewValue) = 0;
  virtual void SetAR(int VarToSet, double NewValue) = 0;
  virtual void SetAS(int VarToSet, const QString &NewValue) = 0;
  virtual void SetAB(int VarToSet, bool NewValue) = 0;
  virtual void SetFGHRSystem(TFGHR *Value) = 0;

protected:
  ~ISAP_V99_Dwelling() = default;
};

// Base of every dwelling and building.
class TBuilding : public TinterfaceBaseNoRefCount {
public:
  TBuilding();
  TBuilding(const TBuilding &) = delete;
  TBuilding &operator=(const TBuilding &) = delete;

  // True when every window and rooflight of the SAP 2001 openings has a metal frame.
  bool getAllFramesAreMetal() const;

  const QString &HouseType() const { return FHouseType; }
  void SetHouseType(const QString &Value) { FHouseType = Value; }
  const QString &ProjectAssessorCompanyRelatedPartDisclosure() const {
    return FProjectAssessorCompanyRelatedPartDisclosure;
  }
  void SetProjectAssessorCompanyRelatedPartDisclosure(const QString &Value) {
    FProjectAssessorCompanyRelatedPartDisclosure = Value;
  }
  Orientations BuildingFaces() const { return FBuildingFaces; }
  Orientations GetBuildingFaces() const { return FBuildingFaces; }
  void SetBuildingFaces(Orientations Value) {
    if (AcceptSapOrdinal<Orientations>(Value, "orientation"))
      FBuildingFaces = Value;
  }
  TElementCollection *ElementCollection() const { return FElementCollection; }
  TElementCollection *GetElementCollection() const { return FElementCollection; }
  // Does not free the list it replaces.
  void SetElementCollection(TElementCollection *Value) { FElementCollection = Value; }

  bool NeedsRecalc = false;
  // Why the last calculation of an older dwelling was refused (uCalculationRefused.h): it then
  // stored no result. Empty while the dwelling is calculated or was never refused.
  QString CalculationRefusal;
  bool isCalculationRefused() const { return !CalculationRefusal.isEmpty(); }
  QString BuildingDescription;
  BuildingTypes BuildingType = id_Dwelling;
  bool IsNewBuilding = false;
  Countries Country = id_England;
  std::int32_t LocationInCountry = 0;
  bool ElementAreasAreGross = false;
  bool SoftLowE = false;
  std::array<QString, 6> BuildingClient;
  std::array<QString, 6> BuildingProjectStrs;
  QString BuildingProjectDate;
  QString BuildingProjectRef;
  QString PlotNumber;
  QString UPRN;
  QString EPCReferenceNumber;
  QString MembershipNumber;
  std::int32_t EPCLanguage_id = 0;
  QString ClientTel;
  QString ClientFax;
  QString ClientEmail;
  bool PostPrinout = false;
  bool emailPrinout = false;
  bool FaxPrinout = false;
  bool SAP_981 = false;
  bool PreApril1st2005z = false;
  bool CondensingBoilerExempt = false;

private:
  QString FHouseType;
  QString FProjectAssessorCompanyRelatedPartDisclosure;
  Orientations FBuildingFaces = id_UndefinedOrientation;
  TElementCollection *FElementCollection = nullptr; // freed by the descendants

public:
  std::int32_t XMLSAPDataTypeInt = 0;
};

// Energy-use and CO2 results of a SAP 10 dwelling for the reports.
class TEnergyUse {
public:
  double CO2EmissionsCurrent = 0;
  double CO2EmissionsCurrentPerFloorArea = 0;
  double CO2EmissionsPotential = 0;
  std::int32_t EnergyConsumptionCurrent = 0;
  std::int32_t EnergyConsumptionPotential = 0;
  std::int32_t EnergyRatingAverage = 0;
  std::int32_t EnergyRatingCurrent = 0;
  std::int32_t EnergyRatingPotential = 0;
  std::int32_t EnvironmentalImpactCurrent = 0;
  std::int32_t EnvironmentalImpactPotential = 0;
  std::int32_t HeatingCostCurrent = 0;
  std::int32_t HeatingCostPotential = 0;
  std::int32_t HotWaterCostCurrent = 0;
  std::int32_t HotWaterCostPotential = 0;
  std::int32_t LightingCostCurrent = 0;
  std::int32_t LightingCostPotential = 0;
};

// One thermal-bridge item of the junction list (text input 2).
struct TThermalBridgeItem {
  QString JunctionID;
  double Achived = 0;        // [W/mK]
  double JunctionLength = 0; // [m]
  QString JunctionDescription;
  int JunctionType = 0;
  int XMLSourceOfValue = 0;
  int SourceOfValue = 0;
};

// Construction makes no virtual call. A descendant that overrides the store's setters (or
// Initialize) builds through the deferring constructor and then calls InitialiseDefaults (or
// TSAP_10_Dwelling::AfterConstruction) from its own constructor, so that its overrides
// receive the defaults.
class TSAP_10_Base_Dwelling : public TBuilding,
                              public ISAP_V99_Dwelling,
                              protected TNumberedInputStore {
public:
  // The store holds its construction defaults; Initialize is not called. Tables: the SAP 10
  // reference tables the dwelling reads.
  explicit TSAP_10_Base_Dwelling(
      const TSapTablesContext &Tables = TSapTablesContext::Application());
  ~TSAP_10_Base_Dwelling() override;

  std::int32_t QueryInterface(const QUuid &IID, void **Obj) override;

  const TSapTablesContext &Tables() const { return FTables; }

  // Sets every default of a new dwelling.
  virtual void Initialize();
  // Copies the non-geometry inputs of another SAP 10 dwelling into this one.
  virtual void CloneNonGeometryData(const TSAP_10_Base_Dwelling *DwellingToCloneFrom);
  virtual QString getBoilerSummaryStr(bool IncEff) const;

  // ISAP_V98_Dwelling
  Orientations GetBuildingFaces() const override { return TBuilding::GetBuildingFaces(); }
  TElementCollection *GetElementCollection() const override {
    return TBuilding::GetElementCollection();
  }
  std::int32_t getSAPVersion() const override { return 1000; }
  QString getSAPVersionStr() const override;
  QString getSAPVersionStr1() const { return getSAPVersionStr(); }
  TSAP_Data *GetSAP_Data() const override { return FSAP_Data.get(); }
  void SetBuildingFaces(Orientations Value) override { TBuilding::SetBuildingFaces(Value); }
  void SetElementCollection(TElementCollection *Value) override {
    TBuilding::SetElementCollection(Value);
  }

  // ISAP_V99_Dwelling: the numbered input store. Reading past the end gives 0, false or
  // the empty text; writing past the end grows the array. A number out of range is told to
  // the user and not stored; a negative number reads as 0, false or empty.
  std::int32_t getAI(int VarToGet) const override { return StoreAI(VarToGet); }
  double getAR(int VarToGet) const override { return StoreAR(VarToGet); }
  QString getAS(int VarToGet) const override { return StoreAS(VarToGet); }
  bool getAB(int VarToGet) const override { return StoreAB(VarToGet); }
  TFGHR *GetFGHRSystem() const override;
  void SetAI(int VarToSet, std::int32_t NewValue) override { StoreSetAI(VarToSet, NewValue); }
  void SetAR(int VarToSet, double NewValue) override { StoreSetAR(VarToSet, NewValue); }
  void SetAS(int VarToSet, const QString &NewValue) override { StoreSetAS(VarToSet, NewValue); }
  void SetAB(int VarToSet, bool NewValue) override { StoreSetAB(VarToSet, NewValue); }
  // Stores the reference and frees nothing.
  void SetFGHRSystem(TFGHR *Value) override { FFGHRSystem = Value; }

  // Lengths of the four arrays of the store.
  using TNumberedInputStore::LengthAB;
  using TNumberedInputStore::LengthAI;
  using TNumberedInputStore::LengthAR;
  using TNumberedInputStore::LengthAS;

  void ClearHeatingControl();
  void ClearAllGlassElementMarkForDeletionFlags();
  void DeleteAllGlassElementMarkedForDeletion();
  TElement *getElementByGUID(const QString &GUIDToFind) const;
  int getNumberOfThermalBridges() const;
  // BridgeToGet counts from 1; returns the junction ID.
  QString getNthThermalBridge(int BridgeToGet, QString &JunctionID, double &Achived,
                              double &JunctionLength, QString &JunctionDescription,
                              int &JunctionType, int &XMLSourceOfValue, int &SourceOfValue) const;
  int getAverageGlassOvershadingXML() const;
  QString getHeatPumpSummaryStr() const;
  QString getMechVentSummaryStr(int VentType) const;
  TBoilerSap10 *getSap10BoilerFromIndex(int BoilerIndexToFind) const;
  bool getDuctFromDatabase() const;
  double getSPFFromUserDefinedData() const;
  bool isStorageWWHRS() const;
  bool isCombinedStorageWWHRS() const;
  bool isCondensing(int XMLSystemCode) const;

  TEnergyUse *EnergyUse() const { return FEnergyUse; }
  void SetEnergyUse(TEnergyUse *Value) { FEnergyUse = Value; }
  TFGHR *FGHRSystem() const { return GetFGHRSystem(); }
  THeatPumpSAP10 *HeatPump() const { return FHeatPump; }
  void SetHeatPump(THeatPumpSAP10 *Value) { FHeatPump = Value; }
  bool IsFlatOrMaisonette() const;
  TSAP_10_Data *SAP_10_Data() const { return FSAP_10_Data.get(); }
  TSAP_Data *SAP_Data() const { return FSAP_Data.get(); }
  TWWHR *WWHRSystem1() const { return FWWHRSystem1; }
  void SetWWHRSystem1(TWWHR *Value) { FWWHRSystem1 = Value; }
  TWWHR *WWHRSystem2() const { return FWWHRSystem2; }
  void SetWWHRSystem2(TWWHR *Value) { FWWHRSystem2 = Value; }

protected:
  struct TDeferDefaults {};
  // Makes the owned objects only; the descendant's constructor calls InitialiseDefaults.
  TSAP_10_Base_Dwelling(TDeferDefaults, const TSapTablesContext &Tables);
  // The construction defaults of the store (photovoltaic payback inputs, A_B[29]), set
  // through SetAR and SetAB.
  void InitialiseDefaults();

private:
  void ReplaceProductRecords();
  void CloneProductRecords(const TSAP_10_Base_Dwelling &source);

  TSapTablesContext FTables;

  // Product records below are owned unless marked; they stay nil while no product module
  // provides their classes.
  TFGHR *FFGHRSystem = nullptr;
  TFGHR *FBlankFGHRSystem = nullptr;
  std::unique_ptr<TSAP_Data> FSAP_Data;
  std::unique_ptr<TSAP_10_Data> FSAP_10_Data;
  TWWHR *FWWHRSystem1 = nullptr;
  TWWHR *FWWHRSystem2 = nullptr;
  THeatPumpSAP10 *FHeatPump = nullptr; // not owned: an entry of the loaded product list
  TEnergyUse *FEnergyUse = nullptr;

public:
  TOwnedStringList<TNoObject> AdditionalStandingChargesCollection{true, TDuplicates::dupIgnore};
  TOwnedStringList<TNoObject> ComunityHeatingScotishTERBox273Lines{true, TDuplicates::dupAccept};
  TrdSAPBuildingParts rdSAPBuildingParts{true, TDuplicates::dupError};
  TBoilerSap10 *Boiler = nullptr;
  bool DontIncreaseStartForCompensator = false;
  QString BoilerMake;
  TBoilerMaker2005 *BoilerMaker = nullptr;
  TDeCentralMEV_SAP10 *DeCentralMEV_SAP10 = nullptr;
  TMVHRDuct_2012 *MVHRDuct = nullptr;
  TCentralMEV_MVHR_SAP10 *CentralMEV_MVHR_SAP10 = nullptr;
  bool CSPUisSecondaryHeating = false;
  bool UseManuDeclaredHotWaterTankLossFactor = false;
  double MicroCHPSecondFraction = 0;
  double HeatPumpRunningHoursToUse = 0;
  THeatingControlSAP10 *HeatingControlPCDF = nullptr;
  QString HeatingControlOrginalStr;
  TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012 = nullptr; // not owned
  QString DeCentralMEV_SAP10_String;
  QString CentralMEV_SAP10_String;
};

class TSAP_10_Dwelling : public TSAP_10_Base_Dwelling {
public:
  // Creates the second-main-heating object and sets the defaults of both.
  explicit TSAP_10_Dwelling(const TSapTablesContext &Tables = TSapTablesContext::Application());
  ~TSAP_10_Dwelling() override;

  void Initialize() override;
  void CloneNonGeometryData(const TSAP_10_Base_Dwelling *DwellingToCloneFrom) override;

  void UpdateOpaqueElementNames();
  void UpdateOpeningTypeNames();

  // Not owned: the dwelling object whose water-heating inputs apply.
  TSAP_10_Base_Dwelling *ObjectToUseForHotwater() const { return FObjectToUseForHotwater; }
  void SetObjectToUseForHotwater(TSAP_10_Base_Dwelling *Value) { FObjectToUseForHotwater = Value; }
  TSAP_10_Base_Dwelling *SecondMainHeatingSAP_10_Dwelling() const {
    return FSecondMainHeatingSAP_10_Dwelling;
  }

protected:
  // Makes the owned objects only; the descendant's constructor calls AfterConstruction.
  TSAP_10_Dwelling(TDeferDefaults, const TSapTablesContext &Tables);
  // The construction defaults, the second-main-heating object, then Initialize of both.
  void AfterConstruction();

private:
  void BeforeDestruction();

  TSAP_10_Base_Dwelling *FObjectToUseForHotwater = nullptr;
  TSAP_10_Base_Dwelling *FSecondMainHeatingSAP_10_Dwelling = nullptr; // owned
};

class TDwelling;
class TSAP_V98_Dwelling;
class TSAP_V99_Dwelling;

// ---- The dwelling the user works on (the SAP 10 state of the application singleton) ----

// The project item selected in the main window's project tree; the main window registers it.
void SetSelectedProjectItemHook(std::function<TPsivalueCalculation *()> hook);

TBuilding *CurrentSAP10Building();
TDwelling *CurrentDwelling();
TSAP_V98_Dwelling *CurrentV98DwellingPart(int Index);
TSAP_V99_Dwelling *CurrentV99DwellingPart(int Index);
TSAP_V98_Dwelling *CurrentV9xDwellingPart(int Index);
TSAP_10_Dwelling *CurrentSAP10Dwelling();
TBuilding *CurrentBuilding();
// The parts of a given dwelling by the index the Current...Part accessors take (SAP 2005: 0 the
// dwelling, 1 the target, 2 the ratings dwelling; SAP 2009/2012: 0 to 10); null, without a
// message, when the dwelling is not of that version or has no such part.
TSAP_V98_Dwelling *V98DwellingPartOf(TBuilding *Dwelling, int Index);
TSAP_V99_Dwelling *V99DwellingPartOf(TBuilding *Dwelling, int Index);
int CurrentSapVersion();
ISAP_V99_Dwelling *CurrentV99DwellingIntf(int Index = 0);
TPsivalueCalculation *SelectedPsiValueCalculation();

// The dwellings of the older SAP versions and the groups of dwellings assessed together belong
// to this module too.
#include "uBuildingMultipleDwelling.h"
#include "uBuildingSap2001.h"
#include "uBuildingSap2005.h"
#include "uBuildingSap2009.h"

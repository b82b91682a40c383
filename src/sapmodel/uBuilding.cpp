/*
 * Builds, frees and queries the SAP 10 dwelling, and finds which dwelling of the open project the
 * program is working on. The base dwelling holds product records that it creates and frees through
 * registered seams, and reads their details through the hooks of ProductFieldSeams; where a needed
 * hook is not set, the answer is empty, zero, false or null. The full dwelling adds a second base
 * dwelling for the second main heating. Both set their defaults after construction is complete.
 * The functions at the end start from CurrentSAP10Building and narrow its result by type.
 */
#include "uBuilding.h"

#include "SAP10HeatingObjects.h"
#include "SapTextCodes.h"
#include "common.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"

#include <typeinfo>

namespace {

// The object goes back through the Free function registered for its type. The caller's pointer is
// set to null in either case, so a second call for the same member does nothing.
template <class T> void FreeSeamObject(T *&object) {
  if (object) {
    auto &seam = TObjectSeam<T>::Get();
    if (seam.Free)
      seam.Free(object);
  }
  object = nullptr;
}

std::function<TPsivalueCalculation *()> &SelectedItemHook() {
  static std::function<TPsivalueCalculation *()> hook;
  return hook;
}

// Suppresses the accessors' messages while the quiet ones run.
bool QuietAccessors = false;

// The earlier value is restored rather than false, so that when one quiet function calls another,
// the inner one's return does not switch messages back on for the outer one. The destructor also
// restores it when an exception passes through.
struct TQuietScope {
  bool previous;
  TQuietScope() : previous(QuietAccessors) { QuietAccessors = true; }
  ~TQuietScope() { QuietAccessors = previous; }
};

void AccessorError(const QString &text) {
  if (!QuietAccessors)
    PromptError(text);
}

} // namespace

// ---- TinterfaceBaseNoRefCount ----

std::int32_t TinterfaceBaseNoRefCount::QueryInterface(const QUuid &, void **Obj) {
  // The output is cleared so that a caller that ignores the result code does not go on with an old
  // pointer.
  if (Obj)
    *Obj = nullptr;
  return E_NOINTERFACE;
}

// ---- TBuilding ----

TBuilding::TBuilding() : BuildingType(id_Dwelling) {}

// False without windows or rooflights: the metal-frame allowance is for metal frames that exist.
bool TBuilding::getAllFramesAreMetal() const {
  const TElementCollection *elements = GetElementCollection();
  bool any = false;
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TGlassCollection *openings = elements->Objects(i)->GlassCollection;
    for (int j = 0; openings && j < openings->Count(); ++j) {
      // only SAP 2001 windows and rooflights count
      const auto *opening = dynamic_cast<const TGlassElementOld *>(openings->Objects(j));
      // Other openings are passed over, not counted against the result: a timber door beside metal
      // windows still leaves it true.
      if (!opening || (opening->WindowRooflightDoorElement != id_Window &&
                       opening->WindowRooflightDoorElement != id_RLightDblUnder70 &&
                       opening->WindowRooflightDoorElement != id_RLightDblOver70))
        continue;
      // The metal frames are taken as one unbroken run of the enumeration, so a frame type
      // inserted between these two names would count as metal.
      if (opening->Frame < id_MetalNoBreak || opening->Frame > id_Metal32mmBreak)
        return false;
      any = true;
    }
  }
  return any;
}

// ---- TSAP_10_Base_Dwelling ----

TSAP_10_Base_Dwelling::TSAP_10_Base_Dwelling(const TSapTablesContext &Tables)
    : TSAP_10_Base_Dwelling(TDeferDefaults{}, Tables) {
  InitialiseDefaults(); // this object is complete: its own setters apply
}

// Builds the members but applies no defaults. During this constructor a virtual call would not
// reach the overrides of a derived class, so whoever completes the object has to call
// InitialiseDefaults afterwards.
TSAP_10_Base_Dwelling::TSAP_10_Base_Dwelling(TDeferDefaults, const TSapTablesContext &Tables)
    : TNumberedInputStore(TOutOfRangeRule::PromptAndIgnore), FTables(Tables) {
  SAP_981 = true;
  FSAP_Data = std::make_unique<TSAP_Data>();
  FSAP_10_Data = std::make_unique<TSAP_10_Data>();
  BuildingType = id_SAP_10_Dwelling;
  FEnergyUse = new TEnergyUse;
  // Product records start as blanks rather than null. Code that must know whether a real product
  // was chosen therefore has to look inside the record, as getDuctFromDatabase does with the
  // index.
  FWWHRSystem1 = TSeamPtr<TWWHR>::NewBlank();
  FWWHRSystem2 = TSeamPtr<TWWHR>::NewBlank();
  FFGHRSystem = TSeamPtr<TFGHR>::NewBlank();
  FBlankFGHRSystem = TSeamPtr<TFGHR>::NewBlank();
  TBuilding::SetElementCollection(new TElementCollection(true, TDuplicates::dupAccept));
  HeatingControlPCDF = TSeamPtr<THeatingControlSAP10>::NewBlank();
  CentralMEV_MVHR_SAP10 = TSeamPtr<TCentralMEV_MVHR_SAP10>::NewBlank();
  DeCentralMEV_SAP10 = TSeamPtr<TDeCentralMEV_SAP10>::NewBlank();
  MVHRDuct = TSeamPtr<TMVHRDuct_2012>::NewBlank();
  FHeatPump = nullptr;
}

// Fills the inputs whose starting values come from the program settings. The public constructor
// runs it for a plain base dwelling, and AfterConstruction for a TSAP_10_Dwelling, so each object
// gets it once.
void TSAP_10_Base_Dwelling::InitialiseDefaults() {
  const TQelSettings &settings = QelSettings();
  SetAR(AR_FeedinTarrif, settings.Default_r_FeedinTarrif);
  SetAR(AR_UnitElectrictyCost, settings.Default_r_UnitElectrictyCost);
  SetAR(AR_UnitSoldBackElectrictyCost, settings.Default_r_UnitSoldBackElectrictyCost);
  SetAR(AR_BeteForHome, settings.Default_r_BeteForHome);
  SetAR(AR_AssesmentPeriodYears, settings.Default_r_AssesmentPeriodYears);
  SetAR(AR_RPI, settings.Default_r_RPI);
  SetAR(AR_AnnualEnergyInflation, settings.Default_r_AnnualEnergyInflation);
  SetAR(AR_Year30PanelDegredationPercent, settings.Default_r_Year30PanelDegredationPercent);
  SetAR(AR_SystemLossPercent, settings.Default_r_SystemLossPercent);
  SetAR(AR_PercentGenerationExported, settings.Default_r_PercentGenerationExported);
  SetAB(AB_JunctionRowsConverted, true);
}

TSAP_10_Base_Dwelling::~TSAP_10_Base_Dwelling() {
  delete FEnergyUse;
  FreeSeamObject(FWWHRSystem1);
  FreeSeamObject(FWWHRSystem2);
  // The system in use can be the shared blank itself. Freeing it here as well as on the next step
  // would release the same object twice.
  if (FFGHRSystem != FBlankFGHRSystem)
    FreeSeamObject(FFGHRSystem);
  FreeSeamObject(FBlankFGHRSystem);
  FreeSeamObject(HeatingControlPCDF);
  FreeSeamObject(CentralMEV_MVHR_SAP10);
  FreeSeamObject(DeCentralMEV_SAP10);
  FreeSeamObject(MVHRDuct);
  // These records hang on FSAP_Data, whose own destructor runs after this body, so they have to be
  // freed while it still exists.
  FreeSeamObject(FSAP_Data->CentralMEV_MVHR);
  FreeSeamObject(FSAP_Data->DeCentralMEV);
  delete TBuilding::GetElementCollection();
  // The pointer is cleared at once so that later steps and the base destructors do not find a
  // deleted collection.
  TBuilding::SetElementCollection(nullptr);
  FreeSeamObject(FSAP_Data->MechVentMaker);
  FreeSeamObject(BoilerMaker);
  FreeSeamObject(Boiler);
}

// Just the two older dwelling interfaces are offered. Each cast adjusts the pointer to that base's
// place within the object, so passing plain this would give the caller the wrong address. No
// reference is counted, and the caller does not gain ownership.
std::int32_t TSAP_10_Base_Dwelling::QueryInterface(const QUuid &aIID, void **Obj) {
  if (!Obj)
    return E_NOINTERFACE;
  if (aIID == ISAP_V99_Dwelling::IID) {
    *Obj = static_cast<ISAP_V99_Dwelling *>(this);
    return 0;
  }
  if (aIID == ISAP_V98_Dwelling::IID) {
    *Obj = static_cast<ISAP_V98_Dwelling *>(this);
    return 0;
  }
  return TinterfaceBaseNoRefCount::QueryInterface(aIID, Obj);
}

QString TSAP_10_Base_Dwelling::getSAPVersionStr() const {
  // The version is held in hundredths: 1020 gives "10.20". Dividing by 100.0 and not 100 keeps the
  // decimals.
  return Format("%0.2f", getSAPVersion() / 100.0);
}

TFGHR *TSAP_10_Base_Dwelling::GetFGHRSystem() const {
  // Falls back on the blank record, so that callers can read the system without testing for null
  // when none is set.
  return FFGHRSystem ? FFGHRSystem : FBlankFGHRSystem;
}

bool TSAP_10_Base_Dwelling::IsFlatOrMaisonette() const {
  const int propertyType = getAI(AI_PropertyType);
  return propertyType == 2 || propertyType == 3;
}

// Text and record are reset together so that they cannot describe different products, and a fresh
// blank takes the place of the freed record.
void TSAP_10_Base_Dwelling::ClearHeatingControl() {
  FreeSeamObject(HeatingControlPCDF);
  HeatingControlOrginalStr.clear();
  HeatingControlPCDF = TSeamPtr<THeatingControlSAP10>::NewBlank();
}

// Marks stay on an opening until they are cleared. Running this before a new round of marking
// keeps leftovers of an earlier round out of DeleteAllGlassElementMarkedForDeletion.
void TSAP_10_Base_Dwelling::ClearAllGlassElementMarkForDeletionFlags() {
  const TElementCollection *elements = GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TGlassCollection *openings = elements->Objects(i)->GlassCollection;
    for (int j = 0; openings && j < openings->Count(); ++j)
      if (auto *opening = dynamic_cast<TGlassElementSap10 *>(openings->Objects(j)))
        opening->SetMarkedForDeletion(false);
  }
}

void TSAP_10_Base_Dwelling::DeleteAllGlassElementMarkedForDeletion() {
  const TElementCollection *elements = GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    TGlassCollection *openings = elements->Objects(i)->GlassCollection;
    // Goes from the last opening to the first because a deletion moves later ones down. Going
    // upwards with items 1 and 2 marked, deleting 1 would move 2 into its place and the loop would
    // step over it. A missing collection starts at -1 and is skipped.
    for (int j = openings ? openings->Count() - 1 : -1; j >= 0; --j) {
      const auto *opening = dynamic_cast<const TGlassElementSap10 *>(openings->Objects(j));
      if (opening && opening->MarkedForDeletion())
        openings->Delete(j);
    }
  }
}

// Gives the first element with that GUID, or null. The element still belongs to the collection, so
// the pointer lasts no longer than its place there.
TElement *TSAP_10_Base_Dwelling::getElementByGUID(const QString &GUIDToFind) const {
  const TElementCollection *elements = GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i)
    if (elements->Objects(i)->GUID == GUIDToFind)
      return elements->Objects(i);
  return nullptr;
}

int TSAP_10_Base_Dwelling::getNumberOfThermalBridges() const {
  QString rest = getAS(AS_ThermalJunctions);
  int count = 0;
  // Each call cuts one record off the front of the text. Counting ends at the first empty record,
  // so with the separator shown as a comma, "a,b,,c" counts 2.
  while (!TakeField(rest, QChar(0x00AC)).isEmpty())
    ++count;
  return count;
}

QString TSAP_10_Base_Dwelling::getNthThermalBridge(int BridgeToGet, QString &JunctionID,
                                                   double &Achived, double &JunctionLength,
                                                   QString &JunctionDescription, int &JunctionType,
                                                   int &XMLSourceOfValue,
                                                   int &SourceOfValue) const {
  // The outputs are reset before the search, so that a failed one leaves zeros and empty texts
  // instead of values from the caller's previous junction.
  JunctionID.clear();
  Achived = 0;
  JunctionLength = 0;
  JunctionDescription.clear();
  JunctionType = 0;
  XMLSourceOfValue = 0;
  SourceOfValue = 0;

  QString rest = getAS(AS_ThermalJunctions);
  QString item;
  // Junctions are numbered from 1. The loop cuts off and drops the earlier records, so asking for
  // 2 ends with the second in item; asking for 0 takes none and is caught by the next test.
  for (int i = 0; i < BridgeToGet; ++i)
    item = TakeField(rest, QChar(0x00AC));
  if (BridgeToGet < 1 || item.isEmpty()) {
    PromptError(Format("Error finding junction number %d", BridgeToGet));
    return QString();
  }

  // A record "7|Lintel|2.5|0.3|0|1" gives junction 7, length 2.5, Achived 0.3, source 0 and type
  // 1; the source then becomes 2 in the XML numbering.
  JunctionID = GetField(item, '|', 1);
  JunctionDescription = GetField(item, '|', 2);
  JunctionLength = GetFieldAsFloat(item, '|', 3);
  Achived = GetFieldAsFloat(item, '|', 4);
  SourceOfValue = GetFieldAsInt(item, '|', 5);
  JunctionType = GetFieldAsInt(item, '|', 6);
  // The stored codes and the XML codes number the sources differently, so the two outputs must not
  // be interchanged. A code outside -1 to 2 goes out as 4, the same as -1.
  switch (SourceOfValue) {
  case -1:
    XMLSourceOfValue = 4;
    break;
  case 0:
    XMLSourceOfValue = 2;
    break;
  case 1:
    XMLSourceOfValue = 3;
    break;
  case 2:
    XMLSourceOfValue = 1;
    break;
  default:
    XMLSourceOfValue = 4;
    break;
  }
  return JunctionID;
}

int TSAP_10_Base_Dwelling::getAverageGlassOvershadingXML() const {
  double total = 0;
  int windows = 0;
  const TElementCollection *elements = GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TGlassCollection *openings = elements->Objects(i)->GlassCollection;
    for (int j = 0; openings && j < openings->Count(); ++j) {
      const auto *opening = dynamic_cast<const TGlassElementSap10 *>(openings->Objects(j));
      // An opening may have no type assigned yet, so the pointer is tested before its code is
      // read. Doors, roof windows and rooflights stay out of the average.
      if (opening && opening->SAP10_OpeningType() &&
          opening->SAP10_OpeningType()->OpeningTypeCode() == otcWindow) {
        // Each window counts once, whatever its area.
        total += opening->Overshading();
        ++windows;
      }
    }
  }
  // The XML scale runs the opposite way. Windows at 1 and 2 average 1.5, which rounds up to 2 and
  // gives 4 - 2 = 2. An average of 0 gives 4, and one above 3 would give 0 but is raised to 1.
  int result = 4 - RoundUp(Over(total, windows));
  ClampInt(result, 1, 4);
  return result;
}

QString TSAP_10_Base_Dwelling::getBoilerSummaryStr(bool /*IncEff*/) const {
  const TProductFieldSeams &fields = ProductFieldSeams();
  QString result;
  if (Boiler && BoilerMaker && fields.BoilerFields && fields.BoilerMakerFields) {
    const TProductFields boiler = fields.BoilerFields(Boiler);
    result = Format("%s %s %s %s %s %d", fields.BoilerMakerFields(BoilerMaker).Name,
                    boiler.Manufacturer, boiler.Model, boiler.Qualifier, boiler.ID, boiler.Index);
    if (boiler.Efficiency > 0)
      result = Format("Eff %0.2f%%", boiler.Efficiency) + result;
  }

  const TSAP10HeatingGroup *group = FSAP_10_Data->PrimeHeatingGroup();
  // For electric storage the boiler text is discarded, even when nothing replaces it: efficiencies
  // that do not come from the database give an empty summary.
  if (group && group->HeatingSystemGroup() == TSAPHeatingSystemGroup::id_ElectricStorage) {
    result.clear();
    if (FSAP_10_Data->SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs) {
      // The heaters are stored as records of count and product index, such as "2|1234" for two of
      // product 1234. Several kinds are joined with a slash.
      QString rest = getAS(AS_StorageHeaters);
      QString item = TakeField(rest, QChar(0x00AC));
      QStringList parts;
      while (!item.isEmpty()) {
        const QString count = GetField(item, '|', 1);
        const QString index = GetField(item, '|', 2);
        TBoilerSap10 *heater = getSap10BoilerFromIndex(GetFieldAsInt(item, '|', 2));
        // A heater whose index is not in the loaded list is left out of the text without a
        // message.
        if (heater && fields.BoilerFields) {
          const TProductFields p = fields.BoilerFields(heater);
          parts << Format("%s x %s %s %s %s", count, index, p.Brand, p.Model, p.Qualifier);
        }
        // The next record is taken outside the test above; inside it, a heater that is not found
        // would keep the loop on the same record for ever.
        item = TakeField(rest, QChar(0x00AC));
      }
      result = parts.join(" / ");
    }
  }
  return result;
}

QString TSAP_10_Base_Dwelling::getHeatPumpSummaryStr() const {
  const TProductFieldSeams &fields = ProductFieldSeams();
  if (!FHeatPump || !BoilerMaker || !fields.HeatPumpFields)
    return QString();
  const TProductFields p = fields.HeatPumpFields(FHeatPump);
  return Format("%s %s %s", p.Brand, p.Model, p.Qualifier);
}

QString TSAP_10_Base_Dwelling::getMechVentSummaryStr(int /*VentType*/) const {
  const TProductFieldSeams &fields = ProductFieldSeams();
  if (!FSAP_Data->MechVentMaker || !fields.BoilerMakerFields)
    return QString();
  const QString maker = fields.BoilerMakerFields(FSAP_Data->MechVentMaker).Name;
  TProductFields p;
  // The stored ventilation type decides which product record is read, and the argument is ignored.
  // Balanced and central extract systems share one record and decentralised extract has another;
  // other types have no product to describe and give an empty text.
  switch (FSAP_Data->VentType) {
  case id_V98BalancedMechNoRecover:
  case id_V98BalancedMechWithRecover:
  case id_zV98WholeHouseExtracrVentilation:
    if (!CentralMEV_MVHR_SAP10 || !fields.CentralMEVFields)
      return QString();
    p = fields.CentralMEVFields(CentralMEV_MVHR_SAP10);
    break;
  case id_V98DecentralizedWholeHouseExtracrVentilation:
    if (!DeCentralMEV_SAP10 || !fields.DeCentralMEVFields)
      return QString();
    p = fields.DeCentralMEVFields(DeCentralMEV_SAP10);
    break;
  default:
    return QString();
  }
  return Format("%s %s %s %s %d", maker, p.Manufacturer, p.Model, p.Qualifier, p.Index);
}

TBoilerSap10 *TSAP_10_Base_Dwelling::getSap10BoilerFromIndex(int BoilerIndexToFind) const {
  const auto &find = ProductFieldSeams().Sap10BoilerByIndex;
  return find ? find(BoilerIndexToFind) : nullptr;
}

bool TSAP_10_Base_Dwelling::getDuctFromDatabase() const {
  const auto &ductIndex = ProductFieldSeams().DuctIndex;
  // MVHRDuct normally points at a blank record when no duct is chosen, so a non-null pointer is
  // not enough; a positive index marks a real product.
  return getAB(AB_MVHRDuctFromDatabase) && MVHRDuct && ductIndex && ductIndex(MVHRDuct) > 0;
}

double TSAP_10_Base_Dwelling::getSPFFromUserDefinedData() const {
  const auto &inUseFactor = ProductFieldSeams().MVInUseFactorSFP;
  if (!inUseFactor)
    return 0; // no in-use factor table: no specific fan power can be given
  const TSAP_Data &d = *FSAP_Data;
  // The factor depends on the duct type, approval, insulation and whether the duct came from the
  // database, as well as the system. It corrects the user's figure for conditions in use and
  // applies to both branches below.
  const double factor =
      inUseFactor(d.VentType, d.zMechVentDuctType, getAB(AB_MVInUseFactorApproved),
                  getDuctFromDatabase(), getSAPVersion(), d.MechVentInsulatedDuct);
  // Every system but decentralised extract has one user figure; decentralised extract is averaged
  // over its fans instead.
  if (d.VentType != id_V98DecentralizedWholeHouseExtracrVentilation)
    return factor * d.MechVentUserDefinedSPF;

  // kitchen fans weigh 13 each, other rooms 8 each
  const struct {
    double spf;
    int count;
    double weight;
  } groups[] = {
      {d.Kit_Room_SPF, d.Kit_Room_Num, 13},    {d.Kit_Duct_SPF, d.Kit_Duct_Num, 13},
      {d.Kit_Wall_SPF, d.Kit_Wall_Num, 13},    {d.Other_Room_SPF, d.Other_Room_Num, 8},
      {d.Other_Duct_SPF, d.Other_Duct_Num, 8}, {d.Other_Wall_SPF, d.Other_Wall_Num, 8},
  };
  // The mean is weighted by fan count and room weight. With a factor of 1, one kitchen fan at 0.3
  // and two other fans at 0.2 give (0.3 x 13 + 0.2 x 16) / 29 = 7.1 / 29, about 0.245.
  double sum = 0;
  double totalWeight = 0;
  for (const auto &g : groups) {
    sum += factor * g.spf * g.weight * g.count;
    totalWeight += g.weight * g.count;
  }
  return Over(sum, totalWeight);
}

bool TSAP_10_Base_Dwelling::isStorageWWHRS() const {
  const auto &code = ProductFieldSeams().WWHRInstantaneousOrStorage;
  if (!getAB(AB_WWHRSPresent) || !code)
    return false;
  // Code 2 marks a storage unit, and one such unit among the two systems is enough.
  return (FWWHRSystem1 && code(FWWHRSystem1) == 2) || (FWWHRSystem2 && code(FWWHRSystem2) == 2);
}

bool TSAP_10_Base_Dwelling::isCombinedStorageWWHRS() const {
  const auto &storageType = ProductFieldSeams().WWHRStorageType;
  // Starting from isStorageWWHRS brings in its test that a system is present at all, so that is
  // not repeated here.
  if (!isStorageWWHRS() || !storageType)
    return false;
  return (FWWHRSystem1 && storageType(FWWHRSystem1) == "1") ||
         (FWWHRSystem2 && storageType(FWWHRSystem2) == "1");
}

bool TSAP_10_Base_Dwelling::isCondensing(int XMLSystemCode) const {
  return IsCondensingBoilerCode(XMLSystemCode);
}

// ---- TSAP_10_Dwelling ----

TSAP_10_Dwelling::TSAP_10_Dwelling(const TSapTablesContext &Tables)
    : TSAP_10_Dwelling(TDeferDefaults{}, Tables) {
  AfterConstruction(); // this object is complete: its own Initialize applies
}

// Passes the deferral on to the base, so that defaults are not applied there first and then again
// in AfterConstruction.
TSAP_10_Dwelling::TSAP_10_Dwelling(TDeferDefaults, const TSapTablesContext &Tables)
    : TSAP_10_Base_Dwelling(TDeferDefaults{}, Tables) {}

TSAP_10_Dwelling::~TSAP_10_Dwelling() {
  // The second dwelling is released here, before the base destructor takes down the members of
  // this one.
  BeforeDestruction();
}

void TSAP_10_Dwelling::AfterConstruction() {
  // The order matters: defaults come first, then the second dwelling is created, and Initialize
  // comes last because it passes the call on to that dwelling.
  InitialiseDefaults();
  // The second heating is a plain base dwelling, which has no second dwelling of its own; using
  // this class instead would create dwellings without end.
  FSecondMainHeatingSAP_10_Dwelling = new TSAP_10_Base_Dwelling(Tables());
  FSecondMainHeatingSAP_10_Dwelling->BuildingDescription = " (Second main heating)";
  Initialize();
}

void TSAP_10_Dwelling::BeforeDestruction() {
  delete FSecondMainHeatingSAP_10_Dwelling;
  // A null pointer makes a repeated call harmless, and Initialize and CloneNonGeometryData skip
  // the second dwelling once it is gone.
  FSecondMainHeatingSAP_10_Dwelling = nullptr;
}

void TSAP_10_Dwelling::Initialize() {
  TSAP_10_Base_Dwelling::Initialize();
  if (FSecondMainHeatingSAP_10_Dwelling)
    FSecondMainHeatingSAP_10_Dwelling->Initialize();
}

void TSAP_10_Dwelling::CloneNonGeometryData(const TSAP_10_Base_Dwelling *DwellingToCloneFrom) {
  TSAP_10_Base_Dwelling::CloneNonGeometryData(DwellingToCloneFrom);
  // A source that is just a base dwelling has no second heating, so the base data is copied and
  // the second dwelling here keeps what it has. Cloning from itself stops at the same test.
  const auto *source = dynamic_cast<const TSAP_10_Dwelling *>(DwellingToCloneFrom);
  if (source && source != this && FSecondMainHeatingSAP_10_Dwelling &&
      source->FSecondMainHeatingSAP_10_Dwelling)
    FSecondMainHeatingSAP_10_Dwelling->CloneNonGeometryData(
        source->FSecondMainHeatingSAP_10_Dwelling);
}

// Numbers the names afresh from 1 in the order of the collection, so deleting or moving an element
// can rename others. A wall, a flat roof and a skilling become "Walls (1)", "Roof (1)" and "Walls
// (2)". Party walls and ceilings carry no number, and types not listed keep their names.
void TSAP_10_Dwelling::UpdateOpaqueElementNames() {
  int roofs = 0;
  int walls = 0;
  int internalWalls = 0;
  TElementCollection *elements = GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    TElement *element = elements->Objects(i);
    switch (element->ElementType) {
    case id_PitchedRoofsInsuBetweenJoist:
    case id_FlatRoofz:
    case id_PitchedRoofsIntegratedInsulation:
    case id_PitchedRoofsInsuBetweenRafters:
      element->SAP_Name = Format("Roof (%d)", ++roofs);
      break;
    case id_ExposedWall:
    case id_Skillingzz:
    case id_BasementWallV98SAP:
      element->SAP_Name = Format("Walls (%d)", ++walls);
      break;
    case id_PartyWall:
      element->SAP_Name = "Party wall";
      break;
    case id_PartyCeiling:
      element->SAP_Name = "Party ceiling";
      break;
    case id_InternalWall:
      element->SAP_Name = Format("Internal wall (%d)", ++internalWalls);
      break;
    default:
      break;
    }
  }
}

// Works as for the opaque elements, in the order of the opening types. The three door codes share
// one count, as do roof windows and rooflights, so a solid door followed by a door to a corridor
// gives "Doors (1)" and "Doors (2)".
void TSAP_10_Dwelling::UpdateOpeningTypeNames() {
  int doors = 0;
  int windows = 0;
  int roofWindows = 0;
  for (const auto &type : SAP_10_Data()->SAP10_OpeningTypes()) {
    switch (type->OpeningTypeCode()) {
    case otcSolidDoor:
    case otcSemiGlazedDoor:
    case otcDoorToCorridor:
      type->SetName(Format("Doors (%d)", ++doors));
      break;
    case otcWindow:
      type->SetName(Format("Windows (%d)", ++windows));
      break;
    case otcRoofWindow:
    case otcRoofLight:
      type->SetName(Format("Roof windows (%d)", ++roofWindows));
      break;
    default:
      break;
    }
  }
}

// ---- Current objects ----

void SetSelectedProjectItemHook(std::function<TPsivalueCalculation *()> hook) {
  SelectedItemHook() = std::move(hook);
}

TBuilding *CurrentSAP10Building() {
  // The instance is looked up by the same type it is cast to, which is what makes the static_cast
  // valid.
  auto *single = static_cast<TQelSingle *>(TSingleton::FindInstance(typeid(TQelSingle)));
  const TQelSAP10 *state = single ? single->QelSAP10() : nullptr;
  if (!state)
    return nullptr;
  // The order sets the precedence: a multiple dwelling comes before a single SAP 10 one, and an
  // older dwelling is returned if neither is set. That last result may be null.
  if (TSAP10MultipleDwelling *multiple = state->Current_SAP10MultipleDwelling())
    return multiple;
  if (TSAP_10_Dwelling *sap10 = state->Current_SAP_10_Dwelling())
    return sap10;
  return state->Current_OlderSAPDwelling();
}

TDwelling *CurrentDwelling() {
  // The cast fails both when no building is open and when the open one is of another kind, so the
  // message covers the two cases alike.
  auto *result = dynamic_cast<TDwelling *>(CurrentSAP10Building());
  if (!result)
    AccessorError("Error finding dwelling.");
  return result;
}

TSAP_V98_Dwelling *V98DwellingPartOf(TBuilding *Dwelling, int Index) {
  auto *dwelling = dynamic_cast<TSAP_V98_Dwelling *>(Dwelling);
  // TSAP_V99_Dwelling passes the first cast because it derives from the V98 class. It has to be
  // turned away here, or callers that try V98 first would take a V99 dwelling for an older one.
  if (!dwelling || dynamic_cast<TSAP_V99_Dwelling *>(dwelling))
    return nullptr;
  // Index 0 is the dwelling itself, 1 the target and 2 the ratings dwelling. The parts stay owned
  // by the dwelling and may be null if not yet created.
  switch (Index) {
  case 0:
    return dwelling;
  case 1:
    return dwelling->TargetSAP_V98_Dwelling2.get();
  case 2:
    return dwelling->RattingsSAP_V98_Dwelling.get();
  default:
    return nullptr;
  }
}

TSAP_V99_Dwelling *V99DwellingPartOf(TBuilding *Dwelling, int Index) {
  auto *d = dynamic_cast<TSAP_V99_Dwelling *>(Dwelling);
  // The building type is compared as well as the class, so a descendant with another type is
  // refused. The limit of 10 matches the eleven entries of the array below; a new part needs both
  // changed.
  if (!d || d->BuildingType != id_SAP_V99_Dwelling || Index < 0 || Index > 10)
    return nullptr;
  TSAP_V99_Dwelling *const parts[] = {d,
                                      d->TargetSAP_V99_Dwelling2.get(),
                                      d->RattingsSAP_V99_Dwelling.get(),
                                      d->FabricSAP_V99_Dwelling.get(),
                                      d->SecondMainHeatingSAP_V99_Dwelling.get(),
                                      d->CSHStandardCaseActual_V99_Dwelling.get(),
                                      d->TargetFEESAP_V99_Dwelling.get(),
                                      d->zHeatDemandSAP_V99_Dwelling.get(),
                                      d->zEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get(),
                                      d->ImprovedDwellingSAP_V99_Dwelling.get(),
                                      d->ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()};
  return parts[Index];
}

TSAP_V98_Dwelling *CurrentV98DwellingPart(int Index) {
  TSAP_V98_Dwelling *result = V98DwellingPartOf(CurrentSAP10Building(), Index);
  if (!result)
    AccessorError("Error finding SAP Version 9.8 dwelling.");
  return result;
}

TSAP_V99_Dwelling *CurrentV99DwellingPart(int Index) {
  TSAP_V99_Dwelling *result = V99DwellingPartOf(CurrentSAP10Building(), Index);
  if (!result)
    AccessorError("Error finding SAP dwelling.");
  return result;
}

TSAP_V98_Dwelling *CurrentV9xDwellingPart(int Index) {
  // One of the two attempts is expected to fail, so messages are held back for both. A caller that
  // gets null has to report it itself.
  TQuietScope quiet;
  if (TSAP_V98_Dwelling *result = CurrentV98DwellingPart(Index))
    return result;
  return CurrentV99DwellingPart(Index);
}

TSAP_10_Dwelling *CurrentSAP10Dwelling() {
  return dynamic_cast<TSAP_10_Dwelling *>(CurrentSAP10Building());
}

TBuilding *CurrentBuilding() {
  TBuilding *building = CurrentSAP10Building();
  // Accepts the open building if it is one of these four kinds; a null building fails all the
  // casts and reaches the message.
  if (dynamic_cast<TDwelling *>(building) || dynamic_cast<TSAP_V98_Dwelling *>(building) ||
      dynamic_cast<TSAP_10_Dwelling *>(building) || dynamic_cast<TBaseMultipleDwelling *>(building))
    return building;
  AccessorError("Error finding building.");
  return nullptr;
}

int CurrentSapVersion() {
  // The checks below work by elimination, so their failures are normal and must not prompt the
  // user.
  TQuietScope quiet;
  // Versions are in hundredths, so 970 stands for 9.70. This kind and the SAP 10 one have fixed
  // numbers, while V98 and V99 dwellings are asked for theirs; -1 means that none matched.
  if (CurrentDwelling())
    return 970;
  if (TSAP_V98_Dwelling *v98 = CurrentV98DwellingPart(0))
    return static_cast<ISAP_V98_Dwelling *>(v98)->getSAPVersion();
  // The cast names the interface whose getSAPVersion is meant, since this class also carries the
  // V98 one.
  if (TSAP_V99_Dwelling *v99 = CurrentV99DwellingPart(0))
    return static_cast<ISAP_V99_Dwelling *>(v99)->getSAPVersion();
  if (CurrentSAP10Dwelling())
    return 1000;
  return -1;
}

ISAP_V99_Dwelling *CurrentV99DwellingIntf(int Index) {
  TQuietScope quiet;
  if (TSAP_V99_Dwelling *v99 = CurrentV99DwellingPart(Index))
    return v99;
  // Index selects a part of a V99 dwelling only. A SAP 10 dwelling is returned as itself for
  // whatever index was asked.
  if (TSAP_10_Dwelling *sap10 = CurrentSAP10Dwelling())
    return sap10;
  return nullptr;
}

TPsivalueCalculation *SelectedPsiValueCalculation() {
  // The hook is asked at each call, so the answer follows the current selection; without a hook it
  // is null.
  return SelectedItemHook() ? SelectedItemHook()() : nullptr;
}

// Reading the water heating of SAP-Heating and deriving the hot-water source, tank heater and
// store from the water heating code and the boiler.

#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap10ProductRecords.h"
#include "common.h"
#include "uBuilding.h"
#include "uProductDatabasesSingle.h"
#include "uXML_SAP10_Reading.h"
#include "uXML_SAP10_ReadingSupport.h"

#include <QDebug>

// Reads the hot-water side of the heating section and then works out where the hot water comes
// from. The Read methods translate the document's codes into model values, mostly falling back to
// an undefined or neutral value for codes they do not know, and heat-recovery products are rebuilt
// from the loaded product lists. DeriveHotWater takes no element: it combines the stored water
// heating code, store type, tank volume and FCylinderInHeatedSpaceRead with the main heating
// system and boiler, so it has to run after the readers that supply them.
void TXML_SAP10_Import::ReadShowerOutlets(const QDomElement &Heating) {
  const QDomElement outlets = Child(Heating, u"Shower-Outlets"_qs);
  if (outlets.isNull())
    return;
  auto &list = D10().ShowerOutlets();
  // Emptied only once the element has been found, so a document without it keeps the present
  // outlets, while an empty element leaves none.
  list.clear();
  for (QDomElement o = outlets.firstChildElement(); !o.isNull(); o = o.nextSiblingElement()) {
    const int type = FlagInt(o, u"Shower-Outlet-Type"_qs);
    // The document counts connections from 1 and the model from 0: 1 becomes 0, and a 0 turns
    // negative and ends as ctwNone below.
    const int wwhrs = FlagInt(o, u"Shower-WWHRS"_qs) - 1;
    int flow = FlagInt(o, u"Shower-Flow-Rate"_qs);
    int power = FlagInt(o, u"Shower-Power"_qs);
    // An outlet keeps either a power or a flow rate. The figure that does not suit its type is
    // zeroed, even when the document gives both.
    if (type == sotInstantaneousElectricShower)
      flow = 0;
    else
      power = 0;
    // An outlet whose type or connection has no value of the model is held as none.
    const auto showerType =
        type >= 0 && type < SapEnumCount<TShowerOutletType> ? TShowerOutletType(type) : sotNone;
    const auto connection =
        wwhrs >= 0 && wwhrs < SapEnumCount<TConnectedToWWHRS> ? TConnectedToWWHRS(wwhrs) : ctwNone;
    list.push_back(std::make_unique<TSAP_10_ShowerOutlet>(showerType, connection, power, flow));
  }
}

void TXML_SAP10_Import::ReadSolarHeating(const QDomElement &Heating) {
  const QDomElement solar = Child(Heating, u"Solar-Heating-Details"_qs);
  // Returning before the first write leaves the solar fields as they were when the document has no
  // solar section.
  if (solar.isNull())
    return;
  TSAP_10_Data &t = D10();
  TSAP_Data &s = DS();
  s.SolarPannelArea = Real(solar, u"Solar-Panel-Aperture-Area"_qs);
  const int type = FlagInt(solar, u"Solar-Panel-Collector-Type"_qs);
  s.SolarCollectorType = type == 1   ? id_UnglazedCollectorType
                         : type == 2 ? id_FlatPannelSolarCollectorType
                         : type == 3 ? id_EvacTubeSolarCollectorType
                                     : id_UndefinedSolarCollectorType;
  s.Solar_Panel_Collector_Data_Source = FlagInt(solar, u"Solar-Panel-Collector-Data-Source"_qs);
  t.CollectorLoopEfficiency = Real(solar, u"Collector-Loop-Efficiency"_qs);
  t.IncidenceAngleModifier = Real(solar, u"Incidence-Angle-Modifier"_qs);
  s.SolarZeroLossEff = Real(solar, u"Solar-Panel-Collector-Zero-Loss-Efficiency"_qs);
  s.SolarCollectorHeatLossCoef =
      Real(solar, u"Solar-Panel-Collector-Linear-Heat-Loss-Coefficient"_qs);
  D().SetAR(AR_SolarSecondOrderCoefficient,
            Real(solar, u"Solar-Panel-Collector-Second-Order-Heat-Loss-Coefficient"_qs));
  const int direction = FlagInt(solar, u"Solar-Panel-Collector-Orientation"_qs, true);
  // The limit is written out as 10, so numbers 0 to 9 are cast and the rest become std_None; it
  // has to be kept in step with the enumeration.
  t.SAP10SolarTankDirections =
      direction >= 0 && direction < 10 ? TSAP10SolarTankDirections(direction) : std_None;
  const int pitch = FlagInt(solar, u"Solar-Panel-Collector-Pitch"_qs, true);
  // Only five pitches have a value of their own. Another angle, such as 35, is marked undefined,
  // but its number is kept in CustomSolarPannelPitch and so is not lost.
  switch (pitch) {
  case 0:
    s.SolarPannelPitch = id_HorizontalSolarPannelPitch;
    break;
  case 30:
    s.SolarPannelPitch = id_30SolarPannelPitch;
    t.CustomSolarPannelPitch = pitch;
    break;
  case 45:
    s.SolarPannelPitch = id_45SolarPannelPitch;
    t.CustomSolarPannelPitch = pitch;
    break;
  case 60:
    s.SolarPannelPitch = id_60SolarPannelPitch;
    t.CustomSolarPannelPitch = pitch;
    break;
  case 90:
    s.SolarPannelPitch = id_90SolarPannelPitch;
    t.CustomSolarPannelPitch = pitch;
    break;
  default:
    s.SolarPannelPitch = id_UndefinedSolarPannelPitch;
    t.CustomSolarPannelPitch = pitch;
  }
  const int overshading = FlagInt(solar, u"Solar-Panel-Collector-Overshading"_qs);
  // The model's scale runs the other way: 1 becomes 4 and 5 becomes 0. A code outside 1 to 5
  // leaves the present value.
  if (overshading >= 1 && overshading <= 5)
    s.SolarPannelsOvershading = 5 - overshading;
  s.SolarPoweredPump = True(solar, u"Has-Solar-Powered-Pump"_qs);
  // The document says whether the store is combined, the model whether it is separate, hence the
  // negation.
  s.SeparateSolarCylinder = !True(solar, u"Is-Solar-Store-Combined-Cylinder"_qs);
  s.SolarTankVolume = Real(solar, u"Solar-Store-Volume"_qs);
  t.IsCommunitySolar = True(solar, u"Is-Community-Solar"_qs);
  const int provision = FlagInt(solar, u"Service-Provision"_qs);
  t.SolarServiceProvision = provision >= 0 && provision < SapEnumCount<TSolarServiceProvision>
                                ? TSolarServiceProvision(provision)
                                : sspNone;
}

// Stores the water heating code on which DeriveHotWater branches, and the water fuel type that it
// maps for codes 921 to 926.
void TXML_SAP10_Import::ReadWaterHeatingFirst(const QDomElement &Heating) {
  TSAP_Data &s = DS();
  D().SetAI(AI_WaterHeatingCode, FlagInt(Heating, u"Water-Heating-Code"_qs));
  D().SetAI(AI_WaterFuelType, FlagInt(Heating, u"Water-Fuel-Type"_qs));
  const int inst = FlagInt(Heating, u"QEL-InstWaterHeaterFuel"_qs);
  // Zero is turned away together with numbers outside the enumeration; both become standard-tariff
  // electricity.
  s.InstWaterHeaterFuel = inst < 1 || inst >= SapEnumCount<InstHotWaterFuels>
                              ? id_StdTarrifElecInstHotWaterFuel
                              : InstHotWaterFuels(inst);
  D().SetAI(AI_WaterHeatingFuel, FlagInt(Heating, u"Water-Heating-Fuel"_qs));
  s.EPCHasHotWaterTank = True(Heating, u"Has-Hot-Water-Cylinder"_qs);
}

void TXML_SAP10_Import::ReadWaterHeatingSecond(const QDomElement &Heating) {
  TSAP_10_Data &t = D10();
  TSAP_Data &s = DS();
  const int store = FlagInt(Heating, u"Thermal-Store"_qs);
  // Only 2 and 3 name a thermal store. The undefined value matters later: DeriveHotWater then
  // leaves a tank as a plain tank.
  s.ThermalStoreType = store == 2   ? id_HotWaterOnlyThermalStoreType
                       : store == 3 ? id_IntegratedThermalStoreType
                                    : id_UndefinedThermalStoreType;
  D().SetAI(AI_ImmersionHeatingType, Truncated(Heating, u"Immersion-Heating-Type"_qs, 0));
  s.HeatPumpSupplementedByImmersion = True(Heating, u"Is-Heat-Pump-Assisted-By-Immersion"_qs);
  const int baths = FlagInt(Heating, u"Number-Baths"_qs);
  // A negative result becomes 0, so the model holds no negative number of baths.
  t.NumberOfBaths = baths < 0 ? 0 : baths;
  t.HeatPumpInstalledToMIS = True(Heating, u"Is-Heat-Pump-Installed-To-MIS"_qs);
  // One element feeds both summer immersion flags, so they agree after the read.
  s.SummerImmersionHeater = s.MicroCHPHasSummerImmersion =
      True(Heating, u"Is-Immersion-For-Summer-Use"_qs);
  // Not the last word on the volume: ReadCylinder writes the same field for one report type, and
  // DeriveHotWater replaces it when a database boiler brings its own store.
  s.TankVolumeRealUserEntered = Real(Heating, u"Hot-Water-Store-Size"_qs);
  D().SetAR(AR_CylinderHeatExchangerArea, Real(Heating, u"Hot-Water-Store-Heat-Transfer-Area"_qs));
  D().SetAI(AI_HotWaterStoreHeatLossSource,
            FlagInt(Heating, u"Hot-Water-Store-Heat-Loss-Source"_qs));
  const double loss = Real(Heating, u"Hot-Water-Store-Heat-Loss"_qs);
  s.ManuDeclaredHotWaterTankLossFactorUserEntered = loss < 0 ? 0 : loss;
  s.HotWaterTankInsulationType =
      FlagInt(Heating, u"Hot-Water-Store-Insulation-Type"_qs) == 1 ? id_Foam : id_Jacket;
  s.HotWaterTankInsulationThickness = Real(Heating, u"Hot-Water-Store-Insulation-Thickness"_qs);
  const int pipework = FlagInt(Heating, u"Primary-Pipework-Insulation"_qs);
  // Codes 2 and 3 keep their number, 4 becomes 1, and everything else, 1 included, becomes 0.
  D().SetAI(AI_PrimaryPipeworkInsulation, pipework == 2   ? 2
                                          : pipework == 3 ? 3
                                          : pipework == 4 ? 1
                                                          : 0);
  s.ThermalStoreCoupling = True(Heating, u"Is-Thermal-Store-Near-Boiler"_qs)
                               ? id_CloseCoupledThermalStore
                               : id_LooseCoupledThermalStore;
  s.ThermalStoreOrCPSUInAiringCupboard =
      True(Heating, u"Is-Thermal-Store-Or-CPSU-In-Airing-Cupboard"_qs);
  s.InsulatedPrimary = True(Heating, u"Is-Primary-Pipework-Insulated"_qs);
  s.zCylinderStat = True(Heating, u"Has-Cylinder-Thermostat"_qs);
  s.CylinderInHeatedSpace = True(Heating, u"Is-Cylinder-In-Heated-Space"_qs);
  // The flag above cannot tell a stated "no" from silence, so the presence of the element is
  // remembered apart. DeriveHotWater assumes a heated space for certain stores only when the
  // document was silent.
  FCylinderInHeatedSpaceRead = !Child(Heating, u"Is-Cylinder-In-Heated-Space"_qs).isNull();
  s.SeperateTimerForDHW = s.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore =
      True(Heating, u"Is-Hot-Water-Separately-Timed"_qs);
  D().SetAB(AB_JunctionRowsConverted, false);
}

// Collects up to two product indexes and then rebuilds a record for each. Slot 0 is system 1, slot
// 1 is system 2, and a negative number means an empty slot. The indexes directly under the heating
// element come first, so those of the instantaneous and storage sections overwrite them.
void TXML_SAP10_Import::ReadWWHRS(const QDomElement &Heating) {
  int index[2] = {-1, -1};
  const bool has = True(Heating, u"Has-WWHRS"_qs);
  D().SetAB(AB_WWHRSPresent, has);
  if (has) {
    index[0] = FlagInt(Heating, u"WWHRS-Index-Number1"_qs);
    index[1] = FlagInt(Heating, u"WWHRS-Index-Number2"_qs);
  }
  const QDomElement inst = Child(Heating, u"Instantaneous-WWHRS"_qs);
  const QDomElement storage = Child(Heating, u"Storage-WWHRS"_qs);
  // With a storage product as well, the own section says which record it is; a document that
  // does not say puts the instantaneous products first. Every product keeps a record.
  const int storageRecord = storage.isNull()                                  ? -1
                            : FStorageWWHRSRecord == 1                        ? 0
                            : FStorageWWHRSRecord == 2                        ? 1
                            : Child(inst, u"WWHRS-Index-Number1"_qs).isNull() ? 0
                                                                              : 1;
  if (!inst.isNull()) {
    D().SetAB(AB_WWHRSPresent, true);
    // Filling starts beside the storage product: with storage in slot 0, the first instantaneous
    // product takes slot 1 and next becomes 2, which ends the filling. Otherwise it starts at slot
    // 0.
    int next = storageRecord == 0 ? 1 : 0;
    for (const char *name : {"WWHRS-Index-Number1", "WWHRS-Index-Number2"}) {
      // next moves on only for an element that exists, so a second index given alone takes the
      // first free slot and leaves no gap.
      if (Child(inst, QString::fromLatin1(name)).isNull() || next > 1)
        continue;
      index[next++] = FlagInt(inst, QString::fromLatin1(name));
    }
  }
  if (!storage.isNull()) {
    D().SetAB(AB_WWHRSPresent, true);
    // storageRecord is 0 or 1 here, because -1 arises only when there is no storage section.
    index[storageRecord] = FlagInt(storage, u"WWHRS-Index-Number"_qs);
    D().SetAI(AI_StorageWWHRSShowers, FlagInt(storage, u"Total-Showers-And-Baths"_qs));
    D().SetAI(AI_StorageWWHRSShowersServed, FlagInt(storage, u"Baths-And-Showers-To-WWHRS"_qs));
    D().SetAR(AR_WWHRSDedicatedVolume, Real(storage, u"WWHRS-Store-Volume"_qs));
  }
  for (int i = 0; i < 2; ++i) {
    if (index[i] < 0)
      continue;
    const TProductRecord *r =
        ProductsLoaded() ? FProductDatabasesSingle->GetWWHR(index[i], u"$353,454"_qs) : nullptr;
    // A product that cannot be found is reported and its slot left alone; the loop goes on, so the
    // other product is still read.
    if (!r) {
      qDebug().noquote() << Format("Missing WWHRS%d index - %d", i + 1, index[i]);
      ShowMsg(Format("WWHRS \"%d\" not found in \"Import_Sap10_XML\"", index[i]));
      continue;
    }
    TWWHR *made = TSeamPtr<TWWHR>::NewFromLine(u"$353,454"_qs, r->OriginalStr());
    if (made) {
      // The old record is freed only after a new one has been made, and before the setter
      // overwrites the pointer to it. A failed rebuild thus keeps the old record.
      TWWHR *old = i == 0 ? D().WWHRSystem1() : D().WWHRSystem2();
      if (old && TObjectSeam<TWWHR>::Get().Free)
        TObjectSeam<TWWHR>::Get().Free(old);
      if (i == 0)
        D().SetWWHRSystem1(made);
      else
        D().SetWWHRSystem2(made);
    }
    D().SetAS(i == 0 ? AS_WWHRSystem1Line : AS_WWHRSystem2Line, r->OriginalStr());
  }
}

void TXML_SAP10_Import::ReadCylinder(const QDomElement &Heating) {
  TSAP_Data &s = DS();
  D().SetAI(AI_CylinderInsulationType, Truncated(Heating, u"Cylinder-Insulation-Type"_qs, 0));
  // The insulation type is stored for every report, the rest only for report type 2. Those values
  // share their fields with ReadWaterHeatingSecond, so whichever call comes later wins, and the
  // report type has to be set beforehand.
  if (D().getAI(AI_ReportType) != 2)
    return;
  s.TankVolumeRealUserEntered = Truncated(Heating, u"Cylinder-Size"_qs, 0);
  s.HotWaterTankInsulationThickness = Truncated(Heating, u"Cylinder-Insulation-Thickness"_qs, 0);
  s.zCylinderStat = Yes(Heating, u"Cylinder-Thermostat"_qs);
}

// Works in layers, each overriding the one before: the water heating code, the boiler from the own
// section, the CPSU rules and last the store of a database boiler. Changing their order would
// change the result.
void TXML_SAP10_Import::DeriveHotWater() {
  TSAP_10_Data &t = D10();
  TSAP_Data &s = DS();
  const TSAP10HeatingSystem *system = t.GetPrimeHeatingSystem();
  // A dwelling without a main system gets -1, which matches none of the system codes tested below.
  const int systemCode = system ? system->XMLSystemCode() : -1;
  const int code = D().getAI(AI_WaterHeatingCode);
  // Sets source, tank heater, boiler and fuel together, so that no branch can leave one of them
  // out. A fuel of -1 is handed on where none is derived.
  auto hotWaterOnly = [&](int Boiler, int Fuel) {
    t.HotWaterSource = id_HotWaterTank;
    s.TankHeater = id_HotWaterOnlyBoiler;
    s.SetHotWaterOnlyBoiler_id(Boiler);
    s.SetHotWaterOnlyBoilerFuel_id(Fuel);
  };
  switch (code) {
  case 901: {
    s.TankHeater = id_BoilerFeedz;
    // A CPSU named by the main heating's boiler type counts as well as one of the system's.
    const bool cpsu = (system && system->SubGroup() && system->SubGroup()->isCPSUBoiler()) ||
                      systemCode == 192 || t.HotWaterSource == id_HotWaterCPSU;
    const TSAP10HeatingGroup *g = t.PrimeHeatingGroup();
    // The first match wins: a CPSU goes before community heating, that before a combination
    // boiler, and a tank is what remains. The CPSU test above reads HotWaterSource, so it must
    // come before this chain overwrites it.
    if (cpsu)
      t.HotWaterSource = id_HotWaterCPSU;
    else if (g && g->HeatingSystemGroup() == TSAPHeatingSystemGroup::id_CommunityHeating)
      t.HotWaterSource = id_HotWaterCommunityHeating;
    else if (system && system->isCombi())
      t.HotWaterSource = id_HotWaterCombiBoiler;
    else
      t.HotWaterSource = id_HotWaterTank;
    // A combination boiler feeds no cylinder: the water page stores no tank heater for it.
    if (t.HotWaterSource == id_HotWaterCombiBoiler)
      s.TankHeater = id_UndefinedHotWaterHeating;
    // A heat pump record overrides the chain. The source is then no longer a tank, so the thermal
    // store test that follows does not apply.
    if (D().HeatPump())
      t.HotWaterSource = id_HotWaterFromMicroCHPOrDBHeatPump;
    if (t.HotWaterSource == id_HotWaterTank && s.ThermalStoreType != id_UndefinedThermalStoreType)
      t.HotWaterSource = id_HotWaterBoilerWithThermalStore;
    // A store in the airing cupboard is in the heated space, unless the document says.
    if ((t.HotWaterSource == id_HotWaterBoilerWithThermalStore ||
         t.HotWaterSource == id_HotWaterCPSU) &&
        s.ThermalStoreOrCPSUInAiringCupboard && !FCylinderInHeatedSpaceRead)
      s.CylinderInHeatedSpace = true;
    // The conversion to int drops the fraction: 210.7 becomes 210.
    if (t.HotWaterSource == id_HotWaterCPSU)
      s.CPSUCylSize = int(s.TankVolumeRealUserEntered);
    break;
  }
  case 902:
    t.HotWaterSource = id_HotWaterTank;
    s.TankHeater = id_BoilerFeedz;
    D().SetAB(AB_HotWaterFromSecondary, true);
    break;
  case 903:
    t.HotWaterSource = id_HotWaterTank;
    // Only immersion type 1 gives the dual heater; every other value counts as single.
    s.TankHeater =
        D().getAI(AI_ImmersionHeatingType) == 1 ? id_DualElecImmersion : id_SingleElecImmersion;
    break;
  case 907:
  // Water heated at the point of use involves no tank, so neither this case nor 908 touches the
  // tank heater.
  case 909:
    t.HotWaterSource = id_HotWaterInstantAtPointOfUse;
    break;
  case 908:
    t.HotWaterSource = id_HotWaterMultiPoint;
    break;
  case 911:
    hotWaterOnly(0, 0);
    break;
  case 912:
    hotWaterOnly(1, 1);
    break;
  case 913:
    // The writer gives 913 for the hot-water-only boiler 2.
    hotWaterOnly(2, -1);
    break;
  case 914:
    t.HotWaterSource = id_HotWaterTank;
    s.TankHeater = id_BoilerFeedz;
    D().SetAB(AB_WaterFromSecondMainSystem, true);
    break;
  case 950:
    t.HotWaterSource = id_HotWaterCommunityDHWOnly;
    s.TankHeater = id_BoilerFeedz;
    // Replaces the thermostat answer read from the document: with code 950 the cylinder counts as
    // having one.
    s.zCylinderStat = true;
    break;
  default:
    // The boiler number is the code minus 918, so 921 gives 3 and 931 gives 13. Codes 921 to 926
    // take their fuel from the mapping seam, or 0 without a map or with a negative fuel type; 927
    // to 929 take 3, and 930 and 931 keep -1.
    if (code >= 921 && code <= 931) {
      int fuel = -1;
      if (code <= 926) {
        fuel = 0;
        const int epcFuel = D().getAI(AI_WaterFuelType);
        if (const auto &map = EpcXmlReadSeams().HotWaterOnlyBoilerFuelFromCode; epcFuel >= 0 && map)
          fuel = map(epcFuel);
      } else if (code <= 929) {
        fuel = 3;
      }
      hotWaterOnly(code - 918, fuel);
    }
    break;
  }
  // The own section keeps the hot-water-only boiler that the register's codes cannot carry
  // (type 14 and any type written as 902).
  if (FOwnHotWaterOnlyBoiler >= 0 && (code == 902 || (code >= 911 && code <= 931))) {
    s.TankHeater = id_HotWaterOnlyBoiler;
    s.SetHotWaterOnlyBoiler_id(FOwnHotWaterOnlyBoiler);
    // Here -1 is a fuel value in its own right; only a lower number means that the own section
    // gave none, and the fuel derived above then stays.
    if (FOwnHotWaterOnlyBoilerFuel >= -1)
      s.SetHotWaterOnlyBoilerFuel_id(FOwnHotWaterOnlyBoilerFuel);
  }

  // These system codes mean a CPSU whatever the water heating code said, so the test stands after
  // the switch and before the CPSU rules, which then apply to them too.
  if (systemCode >= 120 && systemCode <= 123)
    t.HotWaterSource = id_HotWaterCPSU;
  // Applies to a CPSU from whichever step above. The tank heater is set back to the boiler at the
  // end, also where an earlier branch chose another.
  if (t.HotWaterSource == id_HotWaterCPSU) {
    s.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = s.SeperateTimerForDHW;
    if (!FCylinderInHeatedSpaceRead)
      s.CylinderInHeatedSpace = true;
    // A temperature below 1 counts as not given and becomes 85; a stored 70 would stay.
    if (s.CPSUOpTemp < 1)
      s.CPSUOpTemp = 85;
    s.TankHeater = id_BoilerFeedz;
  }
  // Only a boiler chosen from the product database says how it stores water.
  const TBoilerSap10 *b = D().Boiler && !D().Boiler->TableStr.isEmpty() ? D().Boiler : nullptr;
  if (t.HotWaterSource == id_HotWaterCombiBoiler && b) {
    // Store type 1 is a primary store and 2 a secondary one. Type 3 leaves the present combination
    // type alone, and any other number counts as instantaneous.
    if (b->StoreType == 1)
      s.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
    else if (b->StoreType == 2)
      s.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiSecond);
    else if (b->StoreType != 3)
      s.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  }
  // For a combination boiler or CPSU, a positive store volume in the product record takes
  // precedence over the document. The declared loss is zeroed along with it, so that a figure
  // given for another store does not stay beside the record's volume and insulation.
  if ((t.HotWaterSource == id_HotWaterCombiBoiler || t.HotWaterSource == id_HotWaterCPSU) && b &&
      b->StoreVol > 0) {
    s.TankVolumeRealUserEntered = b->StoreVol;
    s.ManuDeclaredHotWaterTankLossFactorUserEntered = 0;
    s.HotWaterTankInsulationThickness = b->InsThick;
    s.HotWaterTankInsulationType = id_Foam;
    s.CylinderInHeatedSpace = true;
  }
}

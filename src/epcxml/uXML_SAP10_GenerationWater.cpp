// The water-heating elements of SAP-Heating: shower outlets, the water heating code and fuel,
// immersion, cylinder and store, solar water heating, WWHRS and the interaction of two main
// systems.

#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "SapTextHelpers.h"
#include "uBuilding.h"
#include "uXML_SAP10_Generation.h"

namespace {

// Gives 0 when there is no product or the hook is not set. WriteWWHRS tests the result for 1
// (instantaneous) and 2 (storage), so a product of kind 0 lands in neither section.
int WWHRKind(const TWWHR *Product) {
  const auto &kind = ProductFieldSeams().WWHRInstantaneousOrStorage;
  return Product && kind ? kind(Product) : 0;
}

// A null product, an unset hook and a negative index all come out as 0, so no negative number
// reaches the document.
int WWHRIndex(const TWWHR *Product) {
  const auto &index = EpcXmlSeams().WWHRIndex;
  const int i = Product && index ? index(Product) : 0;
  return i < 0 ? 0 : i;
}

// The code of the prime fuel as text, or "0" when the dwelling data has no prime fuel, so callers
// need no null test of their own.
QString MainFuelCode(const TSAP_10_Data &t) {
  return QString::number(t.PrimeFuel() ? t.PrimeFuel()->Code() : 0);
}

} // namespace

// Open and Close must stay paired around each outlet and around the list. With no outlets the loop
// is skipped, but the outer pair still runs.
void TXML_SAP10_Generation::WriteShowerOutlets() {
  Open(u"Shower-Outlets"_qs);
  for (const auto &o : D10().ShowerOutlets()) {
    Open(u"Shower-Outlet"_qs);
    Element(u"Shower-Outlet-Type"_qs, int(o->ShowerType()));
    // A flow rate or power of zero or less is left out rather than written as 0. The two tests are
    // independent, so an outlet can carry both, one or neither.
    if (o->FlowRate() > 0)
      Element(u"Shower-Flow-Rate"_qs, o->FlowRate());
    if (o->Power() > 0)
      Element(u"Shower-Power"_qs, o->Power());
    // The document counts from 1 while the enumeration counts from 0, so value 0 is written as 1.
    Element(u"Shower-WWHRS"_qs, int(o->ShowerWWHRS()) + 1);
    Close(u"Shower-Outlet"_qs);
  }
  Close(u"Shower-Outlets"_qs);
}

// Works the code out afresh from the hot water source and, for sources with a tank or a community
// supply, from what heats the tank. It stores nothing. A source or heater that fits no case gives
// 0.
int TXML_SAP10_Generation::WaterHeatingCode() const {
  TSAP_10_Dwelling &d = D();
  const TSAP_Data &s = DS();
  const HotWaterHeatings heater = s.TankHeater;
  // TankHeater holds one value, so byBoiler and byImmersion cannot both be true. That is why the
  // returns below can let the immersion code 903 win without losing a boiler code.
  const bool byBoiler = heater == id_BoilerFeedz || heater == id_HotWaterOnlyBoiler;
  const bool byImmersion = heater == id_SingleElecImmersion || heater == id_DualElecImmersion;
  int code = 0;
  switch (D10().HotWaterSource) {
  case id_HotWaterInstantAtPointOfUse:
    switch (s.InstWaterHeaterFuel) {
    case id_MainsGasInstHotWaterFuel:
    case id_LPGInstHotWaterFuel:
    case id_PropaneInstHotWaterFuel:
      return 907;
    case id_StdTarrifElecInstHotWaterFuel:
      return 909;
    default:
      return 0;
    }
  case id_HotWaterCombiBoiler:
  case id_HotWaterFromMicroCHPOrDBHeatPump:
    return 901;
  case id_HotWaterMultiPoint:
    return 908;
  case id_HotWaterCommunityDHWOnly:
    // CHP is tested before the fuel, so a CHP scheme gets 951 even if its fuel is the heat pump
    // one; 950 is what is left.
    if (byBoiler) {
      if (s.DHWOnlyComunityHeatIsCHPz)
        code = 951;
      else if (GetV98FuelIDByName(s.DHWOnlyComunityHeatFuelz, true) ==
               id_HeatFromHeatPump_V98FuelID)
        code = 952;
      else
        code = 950;
    }
    // Here code is still 0 unless a boiler heats the water, so a heater that is neither boiler nor
    // immersion gives 0.
    return byImmersion ? 903 : code;
  case id_HotWaterTank:
  case id_HotWaterCommunityHeating:
  case id_HotWaterBoilerWithThermalStore:
  case id_HotWaterCPSU:
    if (byBoiler) {
      code = 901;
      // 914 needs both flags as well as a boiler-fed tank. WriteWaterHeatingFromThermalStore uses
      // the same three conditions to pick the second system, so the two tests have to change
      // together.
      if (d.getAB(AB_WaterFromSecondMainSystem) && d.getAB(AB_SecondMainHeatingSystem) &&
          heater == id_BoilerFeedz)
        code = 914;
      if (heater == id_HotWaterOnlyBoiler) {
        const int type = s.HotWaterOnlyBoiler_id();
        // The types map to two separate runs of codes: 1 gives 912 and 2 gives 913, then 3 jumps
        // to 921 and 4 gives 922. This replaces the 901 set above.
        code = type <= 2 ? type + 911 : type + 918;
        // Overrides the number just worked out: type 14 would give 932 but is written as 902, as
        // is any type when the hot water comes from the secondary heating.
        if (d.getAB(AB_HotWaterFromSecondary) || type == 14)
          code = 902;
      }
    }
    return byImmersion ? 903 : code;
  default:
    return 0;
  }
}

// Gives 2 for a single immersion, 1 for a dual one and -1 for none; WriteWaterHeatingUpToBaths
// leaves the element out on -1.
int TXML_SAP10_Generation::ImmersionCode() const {
  const TSAP_Data &s = DS();
  int code = s.TankHeater == id_SingleElecImmersion ? 2
             : s.TankHeater == id_DualElecImmersion ? 1
                                                    : -1;
  // Tests the water heating code stored on the dwelling, not the result of WaterHeatingCode. When
  // it is 901 and the main system is 191, the answer is 2 even for a dual immersion. Otherwise a
  // summer immersion heater turns the answer into 1, whatever the tank heater gave.
  if (D().getAI(AI_WaterHeatingCode) == 901 &&
      D10().GetPrimeHeatingSystem()->XMLSystemCode() == 191)
    code = 2;
  else if (s.SummerImmersionHeater)
    code = 1;
  return code;
}

// Writes the first part of the water heating elements, in document order;
// WriteWaterHeatingFromThermalStore writes the later ones. Both community sources fall to the
// default of the fuel switch and get no Water-Fuel-Type.
void TXML_SAP10_Generation::WriteWaterHeatingUpToBaths() {
  const TSAP_10_Data &t = D10();
  const TSAP_Data &s = DS();
  const HotWaterSources source = t.HotWaterSource;
  const bool heatPump = t.IsHeatPump();

  Element(u"Water-Heating-Code"_qs, WaterHeatingCode());
  if (heatPump)
    BoolElement(u"Is-Heat-Pump-Installed-To-MIS"_qs, t.HeatPumpInstalledToMIS);
  switch (source) {
  case id_HotWaterTank:
  case id_HotWaterBoilerWithThermalStore:
  case id_HotWaterCPSU:
    // A hot-water-only boiler burns its own fuel, so its code comes from the hook and not from the
    // main system. With the hook unset the element is still written, without a code.
    if (s.TankHeater == id_HotWaterOnlyBoiler) {
      const auto &code = EpcXmlSeams().HotWaterOnlyBoilerFuelCode;
      Element(u"Water-Fuel-Type"_qs,
              code ? QString::number(code(s.HotWaterOnlyBoilerFuel_id())) : QString());
    } else if (s.TankHeater == id_SingleElecImmersion || s.TankHeater == id_DualElecImmersion) {
      // An immersion heater does not share the fuel of the main system, hence the fixed code in
      // place of MainFuelCode.
      Element(u"Water-Fuel-Type"_qs, u"39"_qs);
    } else {
      Element(u"Water-Fuel-Type"_qs, MainFuelCode(t));
    }
    break;
  case id_HotWaterInstantAtPointOfUse: {
    // Indexed by the value of the fuel enumeration, so the order of its members matters here.
    // Value 2 gives "3"; value 0 and anything outside 0 to 4 give "-1".
    static const char *const fuels[5] = {"-1", "1", "3", "4", "39"};
    const int f = s.InstWaterHeaterFuel;
    Element(u"Water-Fuel-Type"_qs, QString::fromLatin1(f >= 0 && f <= 4 ? fuels[f] : "-1"));
    break;
  }
  case id_HotWaterCombiBoiler:
  case id_HotWaterFromMicroCHPOrDBHeatPump:
    Element(u"Water-Fuel-Type"_qs, MainFuelCode(t));
    break;
  case id_HotWaterMultiPoint:
    Element(u"Water-Fuel-Type"_qs, u"1"_qs);
    break;
  default:
    break;
  }
  if (source == id_HotWaterInstantAtPointOfUse)
    Element(u"QEL-InstWaterHeaterFuel"_qs, int(s.InstWaterHeaterFuel));
  BoolElement(u"Has-Hot-Water-Cylinder"_qs, s.EPCHasHotWaterTank);
  const int immersion = ImmersionCode();
  if (immersion != -1)
    Element(u"Immersion-Heating-Type"_qs, immersion);
  if (t.NumberOfBaths > 0)
    Element(u"Number-Baths"_qs, int(t.NumberOfBaths));

  // Summer use has two sources. With a boiler-fed tank it is SummerImmersionHeater, forced to
  // false for micro-CHP or a main system that cannot have one. With any other tank heater, a
  // micro-CHP or heat pump system uses MicroCHPHasSummerImmersion, and other systems get no
  // element.
  const bool microCHP = t.isMicroCHP();
  if (s.TankHeater == id_BoilerFeedz) {
    if (heatPump) {
      BoolElement(u"Is-Heat-Pump-Assisted-By-Immersion"_qs, s.HeatPumpSupplementedByImmersion);
      Element(u"Hot-Water-Store-Heat-Transfer-Area"_qs, D().getAR(AR_CylinderHeatExchangerArea), 3);
    }
    const bool noSummerImmersion =
        !t.GetPrimeHeatingSystem()->CanHaveSummerImersionHeater() || microCHP;
    BoolElement(u"Is-Immersion-For-Summer-Use"_qs,
                noSummerImmersion ? false : s.SummerImmersionHeater);
  } else if (microCHP || heatPump) {
    BoolElement(u"Is-Immersion-For-Summer-Use"_qs, s.MicroCHPHasSummerImmersion);
    Element(u"Hot-Water-Store-Heat-Transfer-Area"_qs, D().getAR(AR_CylinderHeatExchangerArea), 3);
  }
}

// Besides writing, this changes the dwelling: SetObjectToUseForHotwater records which of the two
// main systems supplies the hot water.
void TXML_SAP10_Generation::WriteWaterHeatingFromThermalStore() {
  TSAP_10_Dwelling &d = D();
  const TSAP_10_Data &t = D10();
  const TSAP_Data &s = DS();
  const HotWaterSources source = t.HotWaterSource;

  TSAP_10_Base_Dwelling *second = d.SecondMainHeatingSAP_10_Dwelling();
  // The first system is the default. The second takes over when it exists, both flags are set and
  // the tank is boiler-fed; it then supplies the thermal store type and coupling, while the other
  // values still come from the first.
  TSAP_10_Base_Dwelling *hotWater = &d;
  if (second && d.getAB(AB_WaterFromSecondMainSystem) && d.getAB(AB_SecondMainHeatingSystem) &&
      s.TankHeater == id_BoilerFeedz)
    hotWater = second;
  d.SetObjectToUseForHotwater(hotWater);
  const TSAP_Data &hs = *hotWater->SAP_Data();

  // Community heating gets no Thermal-Store element. Elsewhere a source without a thermal store is
  // written as 1, and a thermal store as its enumeration value plus one, so value 1 is written as
  // 2.
  const int group = t.PrimeHeatingGroup() ? int(t.PrimeHeatingGroup()->HeatingSystemGroup()) : 0;
  if (group != int(TSAPHeatingSystemGroup::id_CommunityHeating))
    Element(u"Thermal-Store"_qs,
            source == id_HotWaterBoilerWithThermalStore ? int(hs.ThermalStoreType) + 1 : 1);

  // Any one of the four tests below is enough to leave the store elements out: an undefined
  // thermal store type, a combi boiler with efficiency from the database, a system without a
  // cylinder, or a heat pump whose record has HWVessel 1.
  bool store = true;
  if (source == id_HotWaterBoilerWithThermalStore &&
      hs.ThermalStoreType == id_UndefinedThermalStoreType)
    store = false;
  if (source == id_HotWaterCombiBoiler &&
      hotWater->SAP_10_Data()->SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs)
    store = false;
  if (IsWithoutHotWaterCylinder(source, s.CombiBoilerType(), 0, s.TankVolumeRealUserEntered, 0))
    store = false;
  if (t.IsHeatPump() && d.HeatPump() && d.HeatPump()->HWVessel == 1)
    store = false;
  if (store)
    WriteHotWaterStore(*hotWater);

  // From here on the elements do not depend on the store test, so the thermostat and timer are
  // written even for a system without a store.
  BoolElement(u"Has-Cylinder-Thermostat"_qs, s.zCylinderStat);
  BoolElement(u"Is-Hot-Water-Separately-Timed"_qs, s.SeperateTimerForDHW);
  // Solar details need a panel area above zero and a source other than the two that heat water at
  // or near the tap.
  if (source != id_HotWaterInstantAtPointOfUse && source != id_HotWaterMultiPoint &&
      s.SolarPannelArea > 0)
    WriteSolarHeatingDetails();
  if (d.getAB(AB_WaterUseTarget))
    Element(u"SAP-Heating-Design-Water-Use"_qs, u"1"_qs);
  if (d.getAB(AB_WWHRSPresent))
    WriteWWHRS();
  if (d.getAB(AB_SecondMainHeatingSystem))
    Element(u"Main-Heating-Systems-Interaction"_qs,
            d.getAB(AB_BothMainSystemsHeatWholeHouse) ? u"1"_qs : u"2"_qs);
}

// HotWaterObject is used for the coupling of the thermal store alone. Size, loss and insulation
// come from the dwelling being written, whichever system heats the water.
void TXML_SAP10_Generation::WriteHotWaterStore(const TSAP_10_Base_Dwelling &HotWaterObject) {
  const TSAP_Data &s = DS();
  const HotWaterSources source = D10().HotWaterSource;
  Element(u"Hot-Water-Store-Size"_qs, s.TankVolumeRealUserEntered, 2);
  // The declared loss picks one of two sets of elements. A loss of 1.5 writes source 2 and the
  // loss itself; a loss of 0 writes source 3 with insulation type and thickness instead.
  const double declaredLoss = s.ManuDeclaredHotWaterTankLossFactorToUseInCalculation;
  Element(u"Hot-Water-Store-Heat-Loss-Source"_qs, declaredLoss > 0 ? 2 : 3);
  if (declaredLoss > 0) {
    Element(u"Hot-Water-Store-Heat-Loss"_qs, declaredLoss, 2);
  } else {
    Element(u"Hot-Water-Store-Insulation-Type"_qs,
            s.HotWaterTankInsulationType == id_Jacket ? 2 : 1);
    Element(u"Hot-Water-Store-Insulation-Thickness"_qs, s.HotWaterTankInsulationThickness, 2);
  }
  if (source == id_HotWaterBoilerWithThermalStore)
    BoolElement(u"Is-Thermal-Store-Near-Boiler"_qs,
                HotWaterObject.SAP_Data()->ThermalStoreCoupling == id_CloseCoupledThermalStore);
  // The stored choice and the document number differently: 1 becomes 4, 2 and 3 stay as they are,
  // and anything else, 0 included, becomes 1.
  const int pipework = D().getAI(AI_PrimaryPipeworkInsulation);
  Element(u"Primary-Pipework-Insulation"_qs, pipework == 1   ? 4
                                             : pipework == 2 ? 2
                                             : pipework == 3 ? 3
                                                             : 1);
  if (source == id_HotWaterBoilerWithThermalStore || source == id_HotWaterCPSU)
    BoolElement(u"Is-Thermal-Store-Or-CPSU-In-Airing-Cupboard"_qs,
                s.ThermalStoreOrCPSUInAiringCupboard);
  BoolElement(u"Is-Cylinder-In-Heated-Space"_qs, s.CylinderInHeatedSpace);
}

// The caller has already tested that the panel area is above zero. Several efficiency and loss
// values are left out when not positive, but the second-order coefficient is written even at 0,
// with five decimals.
void TXML_SAP10_Generation::WriteSolarHeatingDetails() {
  const TSAP_10_Data &t = D10();
  const TSAP_Data &s = DS();
  Open(u"Solar-Heating-Details"_qs);
  Element(u"Solar-Panel-Aperture-Area"_qs, s.SolarPannelArea, 2);
  if (t.CollectorLoopEfficiency > 0)
    Element(u"Collector-Loop-Efficiency"_qs, t.CollectorLoopEfficiency, 2);
  if (t.IncidenceAngleModifier > 0)
    Element(u"Incidence-Angle-Modifier"_qs, t.IncidenceAngleModifier, 2);
  Element(u"Solar-Panel-Collector-Type"_qs,
          s.SolarCollectorType == id_EvacTubeSolarCollectorType     ? 3
          : s.SolarCollectorType == id_FlatPannelSolarCollectorType ? 2
                                                                    : 1);
  Element(u"Solar-Panel-Collector-Data-Source"_qs, int(s.Solar_Panel_Collector_Data_Source));
  if (s.SolarZeroLossEff > 0)
    Element(u"Solar-Panel-Collector-Zero-Loss-Efficiency"_qs, s.SolarZeroLossEff, 2);
  if (s.SolarCollectorHeatLossCoef > 0)
    Element(u"Solar-Panel-Collector-Linear-Heat-Loss-Coefficient"_qs, s.SolarCollectorHeatLossCoef,
            2);
  Element(u"Solar-Panel-Collector-Second-Order-Heat-Loss-Coefficient"_qs,
          D().getAR(AR_SolarSecondOrderCoefficient), 5);
  Element(u"Solar-Panel-Collector-Orientation"_qs, int(t.SAP10SolarTankDirections));
  // The enumeration members stand for fixed angles, so they are spelled out here; any other value
  // means the pitch typed in by the user.
  QString pitch;
  switch (s.SolarPannelPitch) {
  case id_HorizontalSolarPannelPitch:
    pitch = u"0"_qs;
    break;
  case id_30SolarPannelPitch:
    pitch = u"30"_qs;
    break;
  case id_45SolarPannelPitch:
    pitch = u"45"_qs;
    break;
  case id_60SolarPannelPitch:
    pitch = u"60"_qs;
    break;
  case id_90SolarPannelPitch:
    pitch = u"90"_qs;
    break;
  default:
    pitch = QString::number(t.CustomSolarPannelPitch);
  }
  Element(u"Solar-Panel-Collector-Pitch"_qs, pitch);
  // The scale runs the other way in the document: 1 becomes 4 and 4 becomes 1. Values outside 1 to
  // 4 become 5.
  const int overshading = s.SolarPannelsOvershading;
  Element(u"Solar-Panel-Collector-Overshading"_qs,
          overshading >= 1 && overshading <= 4 ? 5 - overshading : 5);
  BoolElement(u"Has-Solar-Powered-Pump"_qs, s.SolarPoweredPump);
  // The document asks the opposite question to the stored flag, hence the negation.
  BoolElement(u"Is-Solar-Store-Combined-Cylinder"_qs, !s.SeparateSolarCylinder);
  Element(u"Solar-Store-Volume"_qs, s.SolarTankVolume, 2);
  BoolElement(u"Is-Community-Solar"_qs, t.IsCommunitySolar);
  Element(u"Service-Provision"_qs, int(t.SolarServiceProvision));
  Close(u"Solar-Heating-Details"_qs);
}

// Sorts the two possible systems by kind before writing, so that a mixed pair ends up in two
// sections, and a section with no system of its kind is not opened.
void TXML_SAP10_Generation::WriteWWHRS() {
  TSAP_10_Dwelling &d = D();
  const TWWHR *products[2] = {d.WWHRSystem1(), d.WWHRSystem2()};
  const bool instantaneous[2] = {WWHRKind(products[0]) == 1, WWHRKind(products[1]) == 1};
  const bool storage[2] = {WWHRKind(products[0]) == 2, WWHRKind(products[1]) == 2};
  if (instantaneous[0] || instantaneous[1]) {
    Open(u"Instantaneous-WWHRS"_qs);
    // Counts the systems written, not their slots: when just the second system is instantaneous,
    // it is written as WWHRS-Index-Number1.
    int number = 0;
    for (int i = 0; i < 2; ++i)
      if (instantaneous[i])
        Element(Format("WWHRS-Index-Number%d", ++number), WWHRIndex(products[i]));
    Close(u"Instantaneous-WWHRS"_qs);
  }
  if (storage[0] || storage[1]) {
    Open(u"Storage-WWHRS"_qs);
    for (int i = 0; i < 2; ++i)
      if (storage[i]) {
        // The index belongs to the product, but the shower counts and the volume belong to the
        // dwelling, so two storage systems repeat the same three values.
        Element(u"WWHRS-Index-Number"_qs, WWHRIndex(products[i]));
        Element(u"Total-Showers-And-Baths"_qs, d.getAI(AI_StorageWWHRSShowers));
        Element(u"Baths-And-Showers-To-WWHRS"_qs, d.getAI(AI_StorageWWHRSShowersServed));
        Element(u"WWHRS-Store-Volume"_qs, d.getAR(AR_WWHRSDedicatedVolume), 2);
      }
    Close(u"Storage-WWHRS"_qs);
  }
}

#include "uEpcOwnInputs.h"

#include "SAP10HeatingObjects.h"
#include "SapTablesContext.h"
#include "Sap_Var.h"

#include <type_traits>

namespace {

using R = TSAP_10_Base_Dwelling;

QString ToXml(bool Value) {
  return XmlYesNo(Value);
}
QString ToXml(int Value) {
  return QString::number(Value);
}
QString ToXml(double Value) {
  return XmlGeneralNumber(Value);
}
QString ToXml(const QString &Value) {
  return Value;
}
template <class E> std::enable_if_t<std::is_enum_v<E>, QString> ToXml(E Value) {
  return QString::number(int(Value));
}

bool FromXml(const QString &Text, bool &Value) {
  const QString t = Text.trimmed().toUpper();
  if (t != u"Y" && t != u"N")
    return false;
  Value = t == u"Y";
  return true;
}
bool FromXml(const QString &Text, int &Value) {
  bool ok = false;
  const int v = Text.trimmed().toInt(&ok);
  if (ok)
    Value = v;
  return ok;
}
bool FromXml(const QString &Text, double &Value) {
  return TryStrToFloat(Text.trimmed(), Value);
}
bool FromXml(const QString &Text, QString &Value) {
  Value = Text;
  return true;
}
// An ordinal the enumeration does not have leaves the field as it was.
template <class E>
std::enable_if_t<std::is_enum_v<E>, bool> FromXml(const QString &Text, E &Value) {
  int v = 0;
  if (!FromXml(Text, v) || !IsValidSapOrdinal<E>(v))
    return false;
  Value = E(v);
  return true;
}

// A row over a getter and a setter (captureless lambdas); a text that does not read leaves the
// field as it was.
template <class Get, class Set> constexpr TEpcFieldRow<R> Row(const char *Element, Get, Set) {
  return {Element, [](const R &d) { return ToXml(Get{}(d)); },
          [](R &d, const QString &t) {
            std::remove_cvref_t<decltype(Get{}(d))> v{};
            if (FromXml(t, v))
              Set{}(d, v);
          }};
}

// Numbered inputs.
template <int N> constexpr TEpcFieldRow<R> Flag(const char *Element) {
  return Row(
      Element, [](const R &d) { return d.getAB(N); }, [](R &d, bool v) { d.SetAB(N, v); });
}
template <int N> constexpr TEpcFieldRow<R> Whole(const char *Element) {
  return Row(
      Element, [](const R &d) { return int(d.getAI(N)); }, [](R &d, int v) { d.SetAI(N, v); });
}

} // namespace

std::span<const TEpcFieldRow<TSAP_10_Base_Dwelling>> OwnDwellingInputFields() {
  static const TEpcFieldRow<R> rows[] = {
      // Dwelling information the register has no element for.
      Row(
          "Address-Line-5", [](const R &d) { return d.BuildingProjectStrs[4]; },
          [](R &d, const QString &v) { d.BuildingProjectStrs[4] = v; }),
      Row(
          "Project-Date", [](const R &d) { return d.BuildingProjectDate; },
          [](R &d, const QString &v) { d.BuildingProjectDate = v; }),
      Row(
          "Client-Telephone", [](const R &d) { return d.ClientTel; },
          [](R &d, const QString &v) { d.ClientTel = v; }),
      Row(
          "Client-Fax", [](const R &d) { return d.ClientFax; },
          [](R &d, const QString &v) { d.ClientFax = v; }),
      Row(
          "Client-Email", [](const R &d) { return d.ClientEmail; },
          [](R &d, const QString &v) { d.ClientEmail = v; }),
      // General page: the party floors are read back only from party floor elements, and the
      // dwellings above and below (Scotland) have no element.
      Flag<AB_GroundFloorIsParty>("Ground-Floor-Is-Party"),
      Flag<AB_FirstFloorIsParty>("First-Floor-Is-Party"),
      Flag<AB_SecondFloorIsParty>("Second-Floor-Is-Party"),
      Flag<AB_ThirdFloorIsParty>("Third-Floor-Is-Party"),
      Flag<AB_FourthAndOtherFloorsAreParty>("Fourth-And-Other-Floor-Is-Party"),
      Whole<AI_DwellingsBelow>("Dwellings-Below"),
      Whole<AI_DwellingsAbove>("Dwellings-Above"),
      // The reader derives the house type from the property type and built form, which name
      // none for a dwelling not yet described (or a park home): the text kept is as it was.
      Row(
          "House-Type", [](const R &d) { return d.HouseType(); },
          [](R &d, const QString &v) { d.SetHouseType(v); }),
      // Ventilation: the register's ventilation code follows the fan and vent counts, and its
      // pressure-test code folds the source, the design stage and the untested flag together.
      Row(
          "Ventilation-Type", [](const R &d) { return d.SAP_Data()->VentType; },
          [](R &d, BuildingVentilationsV98 v) { d.SAP_Data()->VentType = v; }),
      Row(
          "Pressure-Test-Source",
          [](const R &d) {
            const TPressureTest *p = d.SAP_10_Data()->PressTest();
            return p ? p->PressTestType() : id_UndefinedSourceOfQ50;
          },
          [](R &d, PressTestsV98 v) {
            if (TPressureTest *p = d.SAP_10_Data()->PressTest())
              p->SetPressTestType(v);
          }),
      Row(
          "Pressure-Test-Permeability",
          [](const R &d) {
            const TPressureTest *p = d.SAP_10_Data()->PressTest();
            return p ? p->PressureCode() : qecNone;
          },
          [](R &d, TQelPressureCode v) {
            if (TPressureTest *p = d.SAP_10_Data()->PressTest())
              p->SetPressureCode(v);
          }),
      Row(
          "Pressure-Test-As-Designed",
          [](const R &d) {
            const TPressureTest *p = d.SAP_10_Data()->PressTest();
            return p && p->AsDesigned();
          },
          [](R &d, bool v) {
            if (TPressureTest *p = d.SAP_10_Data()->PressTest())
              p->SetAsDesigned(v);
          }),
      Row(
          "Small-Development-No-Pressure-Testing",
          [](const R &d) {
            const TPressureTest *p = d.SAP_10_Data()->PressTest();
            return p && p->SmallDevelopmentNoPressureTesting();
          },
          [](R &d, bool v) {
            if (TPressureTest *p = d.SAP_10_Data()->PressTest())
              p->SetSmallDevelopmentNoPressureTesting(v);
          }),
      Flag<AB_AddTwoToDesignAirPermeability>("Not-Pressure-Tested"),
      // Heating: "Default", the standard tariff and no tariff are one register code; the own
      // text only tells which of them it was.
      {"Electricity-Tariff", [](const R &d) { return d.getAS(AS_ElectricityTariff); },
       [](R &d, const QString &t) {
         // No tariff chosen yet is written as the standard tariff too.
         if ((t == u"Default" || t.isEmpty()) &&
             d.getAS(AS_ElectricityTariff) == u"Standard tariff")
           d.SetAS(AS_ElectricityTariff, t);
       }},
      Flag<AB_SecondMainUsesFirstPump>("System-2-Uses-System-1-Pump"),
      // Secondary heating: the register has make and model in one text.
      Row(
          "Secondary-Heating-Make",
          [](const R &d) { return d.SAP_Data()->SecondHeatingBoilerMake; },
          [](R &d, const QString &v) { d.SAP_Data()->SecondHeatingBoilerMake = v; }),
      Row(
          "Secondary-Heating-Model",
          [](const R &d) { return d.SAP_Data()->SecondHeatingBoilerModel; },
          [](R &d, const QString &v) { d.SAP_Data()->SecondHeatingBoilerModel = v; }),
      // Water heating.
      Flag<AB_CommunityPlateHeatExchanger>("Plate-Heat-Exchanger"),
      // Written into the water heating code only with the heaters they count for.
      Flag<AB_WaterFromSecondMainSystem>("Water-From-Second-Main-System"),
      Flag<AB_HotWaterFromSecondary>("Water-From-Secondary-Heating"),
      // The store elements are written only with a store size; the CPSU's own size, its
      // temperature (written for an electric CPSU only) and the store's timer are not written.
      Row(
          "Store-In-Airing-Cupboard",
          [](const R &d) { return d.SAP_Data()->ThermalStoreOrCPSUInAiringCupboard; },
          [](R &d, bool v) { d.SAP_Data()->ThermalStoreOrCPSUInAiringCupboard = v; }),
      Row(
          "Store-Separately-Timed",
          [](const R &d) {
            return d.SAP_Data()->ThermalStoreOrCPSUHasSeperateTimerForHeatingStore;
          },
          [](R &d, bool v) {
            d.SAP_Data()->ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = v;
          }),
      Row(
          "Heat-Pump-Immersion",
          [](const R &d) { return d.SAP_Data()->HeatPumpSupplementedByImmersion; },
          [](R &d, bool v) { d.SAP_Data()->HeatPumpSupplementedByImmersion = v; }),
      // One register element for both summer immersions, written only where the main system
      // can have one.
      Row(
          "Summer-Immersion", [](const R &d) { return d.SAP_Data()->SummerImmersionHeater; },
          [](R &d, bool v) { d.SAP_Data()->SummerImmersionHeater = v; }),
      Row(
          "Micro-CHP-Summer-Immersion",
          [](const R &d) { return d.SAP_Data()->MicroCHPHasSummerImmersion; },
          [](R &d, bool v) { d.SAP_Data()->MicroCHPHasSummerImmersion = v; }),
      Row(
          "CPSU-Operating-Temperature", [](const R &d) { return int(d.SAP_Data()->CPSUOpTemp); },
          [](R &d, int v) { d.SAP_Data()->CPSUOpTemp = v; }),
      Row(
          "CPSU-Cylinder-Size", [](const R &d) { return int(d.SAP_Data()->CPSUCylSize); },
          [](R &d, int v) { d.SAP_Data()->CPSUCylSize = v; }),
  };
  return rows;
}

std::span<const TEpcFieldRow<TSAP_10_Base_Dwelling>> OwnMainHeatingInputFields() {
  static const TEpcFieldRow<R> rows[] = {
      // The register's data source reads back as default, declared or database values only:
      // a system whose source is not chosen yet (or not needed) would come back as one of them
      // and gain their elements.
      Row(
          "Efficiency-Source", [](const R &d) { return d.SAP_10_Data()->SourceOfBoilerEff; },
          [](R &d, SourceOfBoilerEffs v) { d.SAP_10_Data()->SourceOfBoilerEff = v; }),
      // The system chosen, by its code within the group: the register gives a system code only
      // with some sources of efficiency, and a database product that is not chosen yet gives
      // none. It is taken only where the document gave no system.
      {"Heating-System",
       [](const R &d) {
         return QString::number(d.SAP_10_Data()->GetPrimeHeatingSystem()->XMLSystemCode());
       },
       [](R &d, const QString &t) {
         TSAP_10_Data &s = *d.SAP_10_Data();
         bool ok = false;
         const int code = t.trimmed().toInt(&ok);
         if (!ok || !s.GetPrimeHeatingSystem()->SystemName().isEmpty() ||
             !d.Tables().HasHeatingTables())
           return;
         if (TSAP10HeatingSystem *system =
                 d.Tables().HeatingSystemByCode(s.PrimeHeatingGroup(), code))
           s.SetPrimeHeatingSystem(system);
       }},
      // The register has no draught type; its flue type, fan and interlock elements are written
      // for some heating groups only.
      Row(
          "Draught-Type", [](const R &d) { return d.SAP_Data()->DraughtTypeV98; },
          [](R &d, DraughtTypesV98 v) { d.SAP_Data()->DraughtTypeV98 = v; }),
      Row(
          "Flue-Type", [](const R &d) { return d.SAP_Data()->zFlueTypeV98; },
          [](R &d, FlueTypesV98 v) { d.SAP_Data()->zFlueTypeV98 = v; }),
      Row(
          "Fanned-Flue", [](const R &d) { return d.SAP_Data()->SEDBUKFannedFlue; },
          [](R &d, bool v) { d.SAP_Data()->SEDBUKFannedFlue = v; }),
      Row(
          "Boiler-Interlock", [](const R &d) { return d.SAP_Data()->BoilerInterlock; },
          [](R &d, bool v) { d.SAP_Data()->BoilerInterlock = v; }),
      // The design flow temperature is written for condensing boilers and some heat pumps.
      Row(
          "Heat-Distribution", [](const R &d) { return int(d.SAP_10_Data()->HeatDistribution); },
          [](R &d, int v) { d.SAP_10_Data()->HeatDistribution = v; }),
      // Written for solid fuel and range cooker boilers only.
      Row(
          "Range-Cooker-Case-Emission",
          [](const R &d) { return d.SAP_Data()->RangeCookerEmissionFactor; },
          [](R &d, double v) { d.SAP_Data()->RangeCookerEmissionFactor = v; }),
      Row(
          "Range-Cooker-Heat-To-Water",
          [](const R &d) { return d.SAP_Data()->RangeCookerHeatTransferToWater; },
          [](R &d, double v) { d.SAP_Data()->RangeCookerHeatTransferToWater = v; }),
      // The register's delayed start follows the control type, not this box.
      Row(
          "Delayed-Start-Thermostat",
          [](const R &d) { return d.SAP_Data()->DelayedStartThermostat; },
          [](R &d, bool v) { d.SAP_Data()->DelayedStartThermostat = v; }),
      // A room heater's declared values: the register keeps make and model in one text and
      // reads its efficiency back as a boiler's.
      Row(
          "Room-Heater-Declared",
          [](const R &d) { return d.SAP_10_Data()->PrimaryRoomHeatingUseManuSEDBUK; },
          [](R &d, bool v) { d.SAP_10_Data()->PrimaryRoomHeatingUseManuSEDBUK = v; }),
      Row(
          "Room-Heater-Make", [](const R &d) { return d.SAP_Data()->PrimaryRoomHeatingBoilerMake; },
          [](R &d, const QString &v) { d.SAP_Data()->PrimaryRoomHeatingBoilerMake = v; }),
      Row(
          "Room-Heater-Model",
          [](const R &d) { return d.SAP_Data()->PrimaryRoomHeatingBoilerModel; },
          [](R &d, const QString &v) { d.SAP_Data()->PrimaryRoomHeatingBoilerModel = v; }),
      Row(
          "Room-Heater-Efficiency",
          [](const R &d) { return d.SAP_Data()->PrimaryRoomHeatingDeclaredSEDBUK; },
          [](R &d, double v) { d.SAP_Data()->PrimaryRoomHeatingDeclaredSEDBUK = v; }),
  };
  return rows;
}

// The input-data listing of a SAP 2005 dwelling: its inputs as lines of four texts, in the
// order the printed input-data report of the older SAP versions lays them out.
#include "OlderFuelTable.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uCalculationRefusal.h"
#include "uDelphiFormat.h"
#include "uReportLines.h"
#include "uSap2005ListingNames.h"

#include <initializer_list>

namespace {

// Thin writer over the caller's line list, handed by reference to each section function below, so
// the order of calls is the order of the lines. It keeps only a reference, so the list must
// outlive it.
class TListing {
public:
  explicit TListing(TInputDataLines &Lines) : FLines(Lines) {}
  void Line(const QString &C0, const QString &C1 = {}, const QString &C2 = {},
            const QString &C3 = {}) {
    // The string part of the entry stays empty: the four texts travel in the attached
    // TInputDataLine, so a reader of the list has to go through the objects, not the strings.
    // Nothing here deletes the new object; it belongs to the list's side from this call on.
    FLines.AddObject(QString(), new TInputDataLine(C0, C1, C2, C3));
  }
  // Leaves the first column empty, so the text stands in the second column beneath the value of
  // the last headed line.
  void Text(const QString &C1) { Line(QString(), C1); }
  // A blank is a full entry with four empty texts, so it counts as a line like the others.
  void Blank() { Line(QString()); }

private:
  TInputDataLines &FLines;
};

QString YesNo(bool Value) {
  return GetYesNoStr(Value ? 1 : 0);
}

// Lists the openings of the given kinds, grouped by kind. Window and rooflight calls ask for
// overshading, door calls do not. A missing element collection or glass collection simply yields
// no lines.
void Openings(TListing &L, const TSAP_V98_Dwelling &D,
              std::initializer_list<WindowRooflightDoorElements> Kinds, bool WithOvershading) {
  const TOpeningOwner owner = D.OpeningOwner();
  const TElementCollection *elements = D.GetElementCollection();
  // The kind is the outermost loop, so the order in Kinds decides the grouping and the building
  // order counts only within a kind. A solid door in the last element is thus listed before a
  // half-glazed door in the first one.
  for (WindowRooflightDoorElements kind : Kinds)
    for (int i = 0; elements && i < elements->Count(); ++i) {
      const TGlassCollection *glass = elements->Objects(i)->GlassCollection;
      for (int j = 0; glass && j < glass->Count(); ++j) {
        // Objects of another glass class give a null cast and are skipped, as are openings of a
        // different kind. The UA test is an exact comparison with zero, so a very small opening is
        // still listed.
        const auto *o = dynamic_cast<const TGlassElementV98 *>(glass->Objects(j));
        if (!o || o->WindowRooflightDoorElement != kind || o->getGlassUA(true) == 0)
          continue;
        L.Line(QStringLiteral("  ") + o->getGlassElementTypeName(),
               Format("area = %0.2f", o->getGlassArea()), Format("U = %0.2f", o->Uvalue),
               o->getzGlassElementName(false, false, owner));
        // The overshading goes on its own line under the opening, and the blank after it separates
        // one opening from the next. Callers rely on that blank when they start another heading.
        if (WithOvershading) {
          L.Line(QStringLiteral("    Overshading:"), WindowOvershadingName(o->Overshading));
          L.Blank();
        }
      }
    }
}

// Lists the elements that have a heat loss, sorted by type number through repeated passes over the
// collection. Within one type they keep the order of the collection. An element whose type lies
// outside 1 to 19 is not matched by a pass and does not appear.
void OpaqueElements(TListing &L, const TSAP_V98_Dwelling &D) {
  const TElementCollection *elements = D.GetElementCollection();
  for (int type = 1; type <= 19; ++type)
    for (int i = 0; elements && i < elements->Count(); ++i) {
      const TElement &e = *elements->Objects(i);
      if (e.ElementType != type || e.getUA() == 0)
        continue;
      // A non-zero resistance of an adjoining unheated space is shown beside the U-value. The
      // U-value is the factored one in both cases: 0.25 with a resistance of 0.5 reads "0.25
      // (Ru=0.50)", and with none just "0.25".
      const double ru = e.getThermalResOfUnheatedSpace();
      const QString u = ru != 0 ? Format("%0.2f (Ru=%0.2f)", e.getFactoredUvalue(), ru)
                                : Format("%0.2f", e.getFactoredUvalue());
      L.Line(GetElementGroupName(type), Format("area = %0.2f", e.getNetArea()), Format("U = %s", u),
             e.Description);
    }
}

// A heat loss entered by the user takes precedence and returns at once, so neither the y value nor
// the detail type is mentioned then. Otherwise a y value of 0.08 with robust details, entered by
// hand, reads "Accredited Construction Details (y = 0.0800) (user entered y value)".
QString ThermalBridgesText(const TSAP_Data &d) {
  if (d.UserSpecifiedHtb)
    return Format("Htb = %0.2f", d.UserSpecifiedHtbValue);
  QString text =
      d.AllDetailsAreRobust == id_AllDetailsAreRobust
          ? Format("Accredited Construction Details (y = %0.4f)", d.ThermalBridgingYvalue)
          : Format("NOT Accredited Construction Details (y = %0.4f)", d.ThermalBridgingYvalue);
  if (d.EnterThermalBridgingYvalue)
    text += QStringLiteral(" (user entered y value)");
  return text;
}

// Calculated and assumed air permeability both count as no test. An unlisted value gives an empty
// answer, and the caller's line then shows only the q50 in brackets.
QString PressureTestAnswer(PressTestsV98 Test) {
  switch (Test) {
  case id_CalculatedSourceOfQ50:
  case id_AssumedSourceOfQ50:
    return QStringLiteral("No");
  case id_PressTestSourceOfQ50:
    return QStringLiteral("Yes");
  default:
    return QString();
  }
}

void Ventilation(TListing &L, const TSAP_Data &d, const TSAP_V9x_Data &v) {
  L.Line(QStringLiteral("Thermal bridges:"), ThermalBridgesText(d));
  L.Blank();
  // The q50 printed here is the one the calculation uses. The "Measured/design q50" line further
  // down prints the separate field L50Value, so the two figures can differ.
  L.Line(QStringLiteral("Pressure test:"),
         Format("%s (q50 - %0.2f)", PressureTestAnswer(v.PressTest), d.L50ToUseInCalculation));
  L.Line(QStringLiteral("Ventilation:"), VentilationName(d.VentType));
  // The fan power is printed only for ventilation types that have one; for the others the line is
  // left out rather than shown as zero.
  if (HasSpecificFanPowerV98(d.VentType))
    L.Line(QStringLiteral("Specific Fan Power (W/(l/s)):"), Format("%0.2f", d.SpecificFanPower));
  L.Line(QStringLiteral("Number of chimneys:"), Format("%d", v.NumberOfChimneys));
  L.Line(QStringLiteral("Number of flues:"), Format("%d", v.NumberOfFlues));
  L.Line(QStringLiteral("Number of fans:"), Format("%d", d.NumberOfFans));
  // Trunc cuts off a fraction instead of rounding, so 2.7 would be listed as 2, and the cast
  // matches the %d of the format.
  L.Line(QStringLiteral("Number of sides sheltered:"),
         Format("%d", int(Trunc(d.NumberOfShelteredSides))));
  L.Line(QStringLiteral("Measured/design q50:"), Format("%0.2f", d.L50Value));
  L.Blank();
}

// Common block for a room heater with a declared efficiency, used by both main and secondary
// heating. The values come in as separate arguments because each system keeps them in its own
// fields of TSAP_Data.
void ManufacturersRoomHeater(TListing &L, const char *Heading, const QString &Make,
                             const QString &Model, double Declared, int TestMethod) {
  L.Text(QString::fromLatin1(Heading));
  L.Text(QStringLiteral("Manufacturer's data"));
  L.Text(Format("Boiler Make : %s", Make));
  L.Text(Format("Boiler Model : %s", Model));
  L.Text(Format("Declared efficiency : %0.2f", Declared));
  L.Text(Format("BS Test Method : %s", RoomHeaterTestMethodName(TestMethod)));
}

// The smoke-control statement of a fuel, for a dwelling that has not said whether it is in a
// smoke control area with the condition added; empty for a fuel without one.
QString SmokeStatement(const QString &FuelName, int SmokelessArea) {
  QString statement = GetSmokeControlText(FuelName, false, SmokelessArea);
  // Area code 0 means the question was not answered. The emptiness test has to come before the
  // addition, or a fuel without a statement would end up with the bare condition as its text.
  if (SmokelessArea == 0 && !statement.trimmed().isEmpty())
    statement += QStringLiteral(" if the dwelling is in a Smoke Control Area.");
  return statement.trimmed().isEmpty() ? QString() : statement;
}

// Goes from name to fuel ID to fuel record, so the name has to be one the fuel table knows for the
// group to mean anything.
FuelGroups FuelGroupOfName(const QString &FuelName) {
  return GetV98FuelsRecord(GetV98FuelIDByName(FuelName, false)).FuelGroup;
}

// Writes the system, then the source of its efficiency, then flue and range cooker, then the
// wet-system questions, and last fuel and controls. Each block has its own condition, so a system
// shows only the lines that apply to it.
void MainHeating(TListing &L, const TSAP_V98_Dwelling &D, const TSAP_Data &d,
                 const TSAP_V9x_Data &v) {
  const bool community = v.PrimeHeatingGroup == id_zCommunityHeatingscheme;
  L.Line(QStringLiteral("Main heating system:"), HeatingGroupName(v.PrimeHeatingGroup));
  // A community scheme shows its distribution and CHP figures in place of the sub-group and type
  // names.
  if (community) {
    L.Line(QStringLiteral("CHP Heat distribution system"),
           CommunityDistributionName(d.ComunityHeatDistSystem));
    L.Line(QStringLiteral("Community heating boiler efficiency (%)"),
           Format("%0.2f", d.CommunityHeatingsBoilerEfficiency));
    L.Line(QStringLiteral("Fraction of heat from CHP unit"),
           Format("%0.2f", d.FractionHeatFromCHP));
    L.Line(QStringLiteral("Electrical efficiency of CHP unit"), Format("%0.2f", d.ElecEffOfCHP));
    L.Line(QStringLiteral("Heat efficiency of CHP unit"), Format("%0.2f", d.HeatEffOfCHP));
  } else {
    L.Text(v.PrimeSubGroupName);
    L.Text(v.PrimeTypeName());
  }

  // The source of the boiler efficiency picks the block: declared figures, a product record, a
  // remark on the default table, or a room heater's declared data.
  switch (v.SourceOfBoilerEff) {
  case id_SourceOfBoilerEffsSEDBUK:
    L.Text(QStringLiteral("Manufacturer's data"));
    L.Text(Format("Boiler Make : %s", d.BoilerMake));
    L.Text(Format("Boiler Model : %s", d.BoilerModel));
    L.Text(Format("Declared SEDBUK : %0.2f", d.DeclaredSEDBUK));
    L.Text(Format("Keep-hot facility : %s", KeepHotName(d.SEDBUKKeepHot)));
    L.Text(Format("Keep-hot fuel : %s", KeepHotFuelName(d.SEDBUKKeepHotFuel)));
    break;
  case id_FromDatabaseSourceOfBoilerEffs:
    // Both the boiler and its maker record are needed for these lines. If either is missing, the
    // product details are left out and the listing goes on.
    if (D.Boiler && D.BoilerMaker) {
      L.Text(Format("Index : %d", D.Boiler->Index));
      L.Text(Format("Manufacturer : %s / %s", D.BoilerMaker->Name, D.Boiler->Manu));
      L.Text(Format("Model : %s / %s", D.Boiler->Model, D.Boiler->Quaifier));
    }
    break;
  case id_SourceOfBoilerEffsDefault:
    L.Text(QStringLiteral("Boiler efficiency taken from values in Table 4."));
    break;
  case id_UndefinedSourceOfBoilerEffs:
    // Without a boiler efficiency source, a room heater may still carry the manufacturer's
    // declared efficiency. The group is tested as well, so a flag left set does not print for
    // another kind of system.
    if (v.PrimaryRoomHeatingUseManuSEDBUK && v.PrimeHeatingGroup == id_Room)
      ManufacturersRoomHeater(L, "Primary heating system : manufacturer's declared efficiency",
                              d.PrimaryRoomHeatingBoilerMake, d.PrimaryRoomHeatingBoilerModel,
                              d.PrimaryRoomHeatingDeclaredSEDBUK, d.PrimaryRoomHeaterTestMethod);
    break;
  default:
    break;
  }

  // Flue, draught and range cooker data are listed for default and declared efficiencies only. A
  // boiler from the database is listed without them.
  if (v.SourceOfBoilerEff == id_SourceOfBoilerEffsDefault ||
      v.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK) {
    L.Text(Format("Flue : %s", FlueTypeName(d.zFlueTypeV98)) +
           (d.SEDBUKFannedFlue ? QStringLiteral(" - Fanned") : QString()));
    L.Text(Format("Draught : %s", DraughtTypeName(d.DraughtTypeV98)));
    // An adjustment of -1 stands for no range cooker; 0 is already a valid choice and prints both
    // figures.
    if (d.RangeCookerAdj > -1) {
      L.Text(Format("Range cooker emission factor : %0.2f", d.RangeCookerEmissionFactor));
      L.Text(
          Format("Range cooker heat transfer to water : %0.2f", d.RangeCookerHeatTransferToWater));
    }
  }

  if (v.PrimeHeatingGroup == id_Wet) {
    if (d.WetHeatingEmitter != id_WetEmmitterUndefined)
      L.Text(WetEmitterName(d.WetHeatingEmitter));
    L.Text(Format("Pump in heated space: %s", YesNo(d.PumpInHeatedSpace)));
    // The fuel is compared by table ID instead of by its text, so the oil pump question appears
    // for heating oil alone.
    if (GetV98FuelIDByName(v.PrimeFuelName(), false) == id_HeatingOil_V98FuelID)
      L.Text(Format("Oil Pump in heated space: %s", YesNo(d.OilPumpInHeatedSpace)));
    // The condensing test looks for the word in the type name and is case-sensitive, so rewording
    // type names would change which systems show this line. One answer covers both compensators:
    // either flag gives Yes.
    if (v.PrimeTypeName().contains(QLatin1String("Condensing")) || v.isHeatPump())
      L.Text(Format("Boiler has load or weather compensator: %s",
                    YesNo(d.CombiWithLoadCompensator || d.CombiWithWeatherCompensator)));
    L.Text(Format("Boiler Interlock: %s", YesNo(d.BoilerInterlock)));
  }
  // This stands outside the wet-system block, so it depends on the fuel alone and appears for a
  // solid fuel in any heating group.
  if (FuelGroupOfName(v.PrimeFuelName()) == id_Solid)
    L.Text(Format("Solid fuel room heater is HETAS approved: %s",
                  YesNo(d.isHETASPrimSolidFuelRoomHeater)));
  L.Text(v.PrimeFuelName());
  if (const QString smoke = SmokeStatement(v.PrimeFuelName(), v.IntSmokelessArea); !smoke.isEmpty())
    L.Text(smoke);
  // The CHP fuel is named only for a community scheme in which CHP supplies some of the heat.
  if (community && d.FractionHeatFromCHP != 0)
    L.Text(Format("CHP Fuel : %s", d.CHPFuelName));
  L.Text(v.PrimeControlsName);
  L.Blank();
}

void SecondaryHeating(TListing &L, const TSAP_Data &d, const TSAP_V9x_Data &v) {
  // Group, names, fuel and controls come from the system as the calculation takes it, derived from
  // v and the main system, and not straight from the entered fields. The HETAS answer and
  // manufacturer's data below are read from d.
  const TSecondaryHeatingV98 s = SecondaryHeatingAsCalculatedV98(v, v.GlobalPrimeHeatingSystem);
  L.Line(QStringLiteral("Secondary heating system:"), HeatingGroupName(s.Group));
  L.Text(s.SubGroupName);
  L.Text(s.TypeName);
  L.Text(s.FuelName);
  if (const QString smoke = SmokeStatement(s.FuelName, v.IntSmokelessArea); !smoke.isEmpty())
    L.Text(smoke);
  L.Text(s.ControlsName);
  if (FuelGroupOfName(s.FuelName) == id_Solid)
    L.Text(Format("Solid fuel room heater is HETAS approved: %s",
                  YesNo(d.isHETASSecondSolidFuelRoomHeater)));
  // The flag alone decides here, whereas the main heating also requires the room heater group.
  if (d.SecondHeatingUseManuSEDBUK)
    ManufacturersRoomHeater(L, "Secondary heating system : manufacturer's declared efficiency",
                            d.SecondHeatingBoilerMake, d.SecondHeatingBoilerModel,
                            d.SecondHeatingDeclaredSEDBUK, d.SecondHeaterTestMethod);
  L.Blank();
}

// Takes the heater worked out by the caller, not d.TankHeater, and gives "n/a" for one without a
// text of its own.
QString CylinderHeaterText(const TSAP_Data &d, HotWaterHeatings Heater) {
  switch (Heater) {
  case id_SingleElecImmersion:
    return QStringLiteral("Single electric immersion heater");
  case id_DualElecImmersion:
    return QStringLiteral("Dual electric immersion heater");
  case id_BoilerFeedz:
    return QStringLiteral("Boiler feed");
  case id_HotWaterOnlyBoiler:
    // The water-only boiler keeps its fuel in an enumeration of its own, which must be mapped to a
    // fuel table ID before the name can be looked up.
    return HotWaterOnlyBoilerName(d.HotWaterOnlyBoiler_id()) + QStringLiteral(" Fuel : ") +
           GetV98FuelsRecord(HotWaterOnlyBoilerFuelToV98FuelID(d.HotWaterOnlyBoilerFuel_id()))
               .FuelName;
  default:
    return QStringLiteral("n/a");
  }
}

// Describes the cylinder, then adds the lines specific to the heater and to the hot water source.
// WaterHeating calls it only when the source does have a cylinder.
void Cylinder(TListing &L, const TSAP_Data &d, const TSAP_V9x_Data &v) {
  const HotWaterSources source = v.HotWaterSource;
  // The heater follows from the source and combi type as well as from the entered tank heater. The
  // tests below use this result, so the questions listed agree with the heater named.
  const HotWaterHeatings heater = CylinderHeaterV98(source, d.CombiBoilerType(), d.TankHeater);
  if (d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation > 0)
    L.Text(Format("Manufacturer's declared cylinder loss factor (kWh/day) %0.2f", d.Box[41]));
  L.Text(Format("Cylinder volume : %0.2f", d.TankVolumeRealToUseInCalculation));
  L.Text(Format("Insulation type : %s", d.HotWaterTankInsulationType == id_Foam     ? "Factory"
                                        : d.HotWaterTankInsulationType == id_Jacket ? "Jacket"
                                                                                    : "n/a"));
  L.Text(Format("Insulation thickness : %0.2f", d.HotWaterTankInsulationThickness));
  L.Text(Format("Cylinder heater : %s", CylinderHeaterText(d, heater)));
  if (heater == id_SingleElecImmersion || heater == id_DualElecImmersion)
    L.Text(Format("Off peak electricity immersion heaters: %s", YesNo(d.OffPeakElecImmers)));
  // Extra immersion heating is asked about only where the boiler feeds the cylinder. The two
  // questions are independent: a system can show both, one or neither.
  if (heater == id_BoilerFeedz) {
    if (IsHeatingSystemInList(v.GlobalPrimeHeatingSystem))
      L.Text(Format("Summer immersion heater: %s", YesNo(d.SummerImmersionHeater)));
    if (v.isHeatPump())
      L.Text(
          Format("Supplemented by immersion heater: %s", YesNo(d.HeatPumpSupplementedByImmersion)));
  }
  L.Text(Format("Cylinder in heated space: %s", YesNo(d.CylinderInHeatedSpace)));
  L.Text(Format("Insulated primary: %s", YesNo(d.InsulatedPrimary)));
  L.Text(Format("Cylinder thermostat: %s", YesNo(d.zCylinderStat)));
  L.Text(Format("Separate timer for domestic hot water: %s", YesNo(d.SeperateTimerForDHW)));
  // A thermal store lists its type and coupling, a CPSU its temperature and size, and both then
  // share the two lines on timer and airing cupboard.
  if (source == id_HotWaterBoilerWithThermalStore) {
    L.Text(Format("Thermal store type: %s", ThermalStoreTypeName(d.ThermalStoreType)));
    L.Text(Format("Thermal Store close coupled: %s",
                  YesNo(d.ThermalStoreCoupling == id_CloseCoupledThermalStore)));
  }
  if (source == id_HotWaterCPSU) {
    L.Text(Format("CPSU Winter operating temperature: %d", d.CPSUOpTemp));
    L.Text(Format("CPSU Cylinder size: %d", d.CPSUCylSize));
  }
  if (source == id_HotWaterBoilerWithThermalStore || source == id_HotWaterCPSU) {
    L.Text(Format("Thermal store or CPSU has seperate timer for heating store: %s",
                  YesNo(d.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore)));
    L.Text(Format("CPSU/Thermal store in airing cupboard: %s",
                  YesNo(d.ThermalStoreOrCPSUInAiringCupboard)));
  }
}

// Chooses between three descriptions: a point-of-use heater names its fuel, a source without a
// cylinder adds at most its combi type, and the rest go to Cylinder. It ends without a blank
// because the solar lines, which have no heading of their own, continue this section.
void WaterHeating(TListing &L, const TSAP_Data &d, const TSAP_V9x_Data &v) {
  const HotWaterSources source = v.HotWaterSource;
  L.Line(QStringLiteral("Water heating:"), HotWaterSourceName(source));
  if (source == id_HotWaterInstantAtPointOfUse)
    L.Text(Format("Fuel : %s", InstantHeaterFuelName(d.InstWaterHeaterFuel)));
  else if (IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0,
                                     d.TankVolumeRealToUseInCalculation, 0)) {
    if (source == id_HotWaterCombiBoiler)
      L.Text(Format("Combination boiler type : %s", CombiBoilerTypeName(d.CombiBoilerType())));
  } else {
    Cylinder(L, d, v);
  }
}

// The collector area decides whether there is a panel: at zero a single "no" line replaces the
// details. The closing blank ends the whole water heating section.
void SolarWaterHeating(TListing &L, const TSAP_Data &d, const TSAP_V9x_Data &v) {
  if (d.SolarPannelArea > 0) {
    L.Text(
        Format(u"Solar panel aperture area of collector (net) (m²): %0.2f"_qs, d.SolarPannelArea));
    L.Text(Format("Zero-loss collector efficiency: %0.2f", d.SolarZeroLossEff));
    L.Text(Format("Collector heat loss coeffficient: %0.2f", d.SolarCollectorHeatLossCoef));
    L.Text(Format("Dedicated solar storage (litres): %0.2f", d.SolarTankVolume));
    L.Text(Format("Separate solar cylinder: %s", YesNo(d.SeparateSolarCylinder)));
    L.Text(Format("Solar powered pump: %s", YesNo(d.SolarPoweredPump)));
    L.Text(Format("Solar collector type: %s", SolarCollectorTypeName(d.SolarCollectorType)));
    L.Text(Format("Pitch: %s", SolarPitchName(d.SolarPannelPitch)));
    L.Text(Format("Direction: %s", SolarDirectionName(v.SolarTankDirection)));
    L.Text(Format("Overshading: %s", SolarOvershadingName(d.SolarPannelsOvershading)));
  } else {
    L.Text(QStringLiteral("Solar panel: no"));
  }
  L.Blank();
}

void LightingRenewablesAndOther(TListing &L, const TSAP_V98_Dwelling &D, const TSAP_Data &d,
                                const TSAP_V9x_Data &v) {
  // The value is a fraction, not a percentage: half of the outlets reads "0.500 of fixed lighting
  // outlets".
  L.Line(QStringLiteral("Low energy lights:"),
         Format("%0.3f of fixed lighting outlets", d.LowEnergyLightingFraction));
  L.Line(QStringLiteral("Photovoltaics:"), Format("Peak kW: %0.2f", d.PhotovoltaicsPeakkW));
  // The peak power line is always written; pitch, direction and overshading follow only when there
  // is power to describe.
  if (d.PhotovoltaicsPeakkW > 0) {
    L.Text(SolarPitchName(d.PVPitch));
    L.Text(SolarDirectionName(v.PVDirection));
    L.Text(SolarOvershadingName(d.PVOvershading));
  }
  L.Line(QStringLiteral("Conservatory:"), YesNo(d.SeparatedConservatoryWithFixedHeater));
  L.Line(QStringLiteral("Fixed air conditioning:"), YesNo(d.DwellingHasFixedAirConditioning));
  // Code 1 is No and 2 is Yes. Any other code reads "Not specified", which covers the 0 that
  // SmokeStatement treats as unanswered.
  L.Line(QStringLiteral("Smoke Control Area:"), v.IntSmokelessArea == 1 ? QStringLiteral("No")
                                                : v.IntSmokelessArea == 2
                                                    ? QStringLiteral("Yes")
                                                    : QStringLiteral("Not specified"));
  // The description is the switch for this block: without it the energy figures are not listed,
  // even if they are filled in.
  if (!D.AltTechDescription.isEmpty()) {
    L.Line(QStringLiteral("Special features / new energy-saving technologies"));
    L.Text(D.AltTechDescription);
    L.Text(Format("Energy saved (kWh/year) : %0.2f", D.AltTechEnergySaved));
    L.Text(Format("Fuel saved : %s", GetV98FuelName(D.AltTechFuelTypeSaved)));
    L.Text(Format("Energy used (kWh/year) : %0.2f", D.AltTechEnergyUsed));
    L.Text(Format("Fuel used : %s", GetV98FuelName(D.AltTechFuelTypeUsed)));
  }
  // Turbines need both the SAP_981 flag and a count above zero.
  if (D.SAP_981 && v.WindTurbines_NumberOfTurbines > 0) {
    L.Line(QStringLiteral("Micro wind turbines on the building or within its curtilage"));
    L.Text(Format("Terrain type : %s", WindTurbineTerrainName(v.WindTurbineTerrainType)));
    L.Text(Format("Number of turbines : %d", v.WindTurbines_NumberOfTurbines));
    L.Text(Format("Rotor diameter : %0.2fm", v.WindTurbines_m_TurbineRotorDiameter));
    L.Text(Format("Height of turbine hub above ridge of roof : %0.2fm",
                  v.WindTurbines_m_TurbineAboveRidge));
  }
  // Depends on the flag alone, so it is written with or without turbines and also when the figure
  // is 0.00.
  if (D.SAP_981)
    L.Text(Format(u"Additional allowable electricity generation : %0.2fkg/m²/year"_qs, d.ZCBox6));
}

} // namespace

// Fills SectionLines from the dwelling's two data records and returns true on both paths, a
// refusal included, so the result does not tell a caller whether figures were listed. Both records
// are dereferenced at once and must exist.
bool TSAP_V98_Dwelling::getInputDataLines(TInputDataLines &SectionLines) const {
  const TSAP_Data &d = *SAP_Data();
  const TSAP_V9x_Data &v = *SAP_V9x_Data();
  // Clearing comes before the refusal check, so a reused list never keeps lines from an earlier
  // dwelling beside the reason.
  SectionLines.Clear();
  TListing L(SectionLines);
  // a refused dwelling has no figures to list: the listing is the one line of the reason
  if (isCalculationRefused()) {
    L.Line(RefusedCalculationText(*this));
    return true;
  }

  // Empty project texts are skipped, so they leave no gaps at the head of the listing.
  for (const QString &text : BuildingProjectStrs)
    if (!text.isEmpty())
      L.Line(text);
  L.Blank();
  // Storeys are numbered from 1, and index 0 of the arrays is not read. Either an area or a height
  // is enough, so a half-entered storey shows up with 0.00 for the missing figure.
  for (int storey = 1; storey <= 7; ++storey)
    if (d.zFloorAreaV98[storey] > 0 || d.zRoomHeightV98[storey] > 0)
      L.Line(StoreyName(storey), Format("area = %0.2f", d.zFloorAreaV98[storey]),
             Format("room height = %0.2f", d.zRoomHeightV98[storey]));
  L.Blank();
  // Living area as a share of the total floor area: 30 out of 120 is listed as 0.25.
  L.Line(QStringLiteral("Living area fraction:"),
         Format("%0.2f", Over(d.LivingArea, d.TotalFloorArea())));
  L.Blank();
  L.Line(QStringLiteral("Front of dwelling faces:"), FacingName(GetBuildingFaces()));
  L.Blank();

  // The headings are written even when no opening follows, so the sections of the listing stay the
  // same from one dwelling to the next.
  L.Line(QStringLiteral("Doors"));
  Openings(L, *this, {id_SolidDoor, id_HalfGlazedDoor, id_FullGlazedDoor}, false);
  L.Blank();
  L.Line(QStringLiteral("Windows"));
  // No Blank is needed before the rooflights, since each window already ends with one.
  Openings(L, *this, {id_Window}, true);
  L.Line(QStringLiteral("Rooflights"));
  // Rooflights are two kinds, split by pitch, and those under 70 are listed first.
  Openings(L, *this, {id_RLightDblUnder70, id_RLightDblOver70}, true);
  L.Blank();
  L.Line(QStringLiteral("Opaque Elements"));
  OpaqueElements(L, *this);
  L.Blank();

  // These calls fix the order of the remaining sections. Most end with their own blank; moving
  // WaterHeating away from SolarWaterHeating would leave it without one and put the solar lines
  // under another heading.
  Ventilation(L, d, v);
  MainHeating(L, *this, d, v);
  SecondaryHeating(L, d, v);
  WaterHeating(L, d, v);
  SolarWaterHeating(L, d, v);
  LightingRenewablesAndOther(L, *this, d, v);
  return true;
}
